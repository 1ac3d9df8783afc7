/*
 * Puts a lock and two chains on a drawer front and removes them once a rewarded video has paid
 * out. A request sets two flags: the drawer's own and the level-wide IsPlayingBoxAd. The answer
 * clears the level-wide one at once, while the drawer's own stays set until the video fails to pay
 * or the unlock routine ends. That routine runs the caller's callback as its last step.
 */
#include "puzzle/scene/rewarded_box_render_controller.hpp"

#include "app/root/sgame.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/dirty_box.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "puzzle/scene/lock_pieces.hpp"
#include "puzzle/scene/rewarded_video_push.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"

namespace {

// False also when there is no level manager, level data or theme, in which case the pieces show
// from the start.
bool ThemeHasDoor() {
    const LevelManager* levels = LevelManager::Instance();
    return levels && levels->LevelData && levels->LevelData->LevelTheme &&
           levels->LevelData->LevelTheme->HasDoor;
}

}  // namespace

void RewardedBoxRenderController::Initialize(bool isRewardedVideoBox) {
    ShowPieces(!ThemeHasDoor());
    EachAnimator([isRewardedVideoBox](engine::Animator& animator) {
        SetUpLock(animator, isRewardedVideoBox);
    });
}

void RewardedBoxRenderController::ShowPieces(bool shown) {
    EachAnimator([shown](engine::Animator& animator) { ShowLockPieces(&animator, shown); });
}

void RewardedBoxRenderController::ShowRewardedAd(std::function<void()> rewardedCallback) {
    Ads* ads = Ads::Instance();
    // A request turned away here drops its callback; the one stored by a pending request is kept.
    if (m_isPlayingAd || ads == nullptr) {
        return;
    }
    m_isPlayingAd = true;
    m_rewardedCallback = std::move(rewardedCallback);
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->IsPlayingBoxAd = true;
    }
    GameTrack::Click_UnlockDrawer_FridgeRewAd();
    // Read at the request, so the answer is recorded for the level the video was asked in.
    const int level = SGame::CurrentLevelOrFirst();
    engine::Ref<RewardedBoxRenderController> self(this);
    ads->ShowRewardedVideo(
        [self, level](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            // The shared guard first: an answer whose drawer a rebuild destroyed must not keep
            // every other drawer shut.
            if (LevelManager* levels = LevelManager::Instance()) {
                levels->IsPlayingBoxAd = false;
            }
            // The Ref tests false once the drawer is destroyed, and the late answer is then
            // neither recorded nor paid out.
            if (self) {
                self->OnVideoResult(isShowSucc, isRewarded, level);
            }
        },
        AdPlacement::Reward_QLM, "RewBox", true);
}

void RewardedBoxRenderController::OnVideoResult(bool isShowSucc, bool isRewarded, int level) {
    RecordDrawerVideoAnswer(isShowSucc, level);
    // Clearing the flag lets the player ask again; the chains stay as they were.
    if (!isShowSucc || !isRewarded) {
        m_isPlayingAd = false;
        return;
    }
    EachAnimator([](engine::Animator& animator) { PlayRelease(animator); });
    start_routine(UnlockRoutine());
    const engine::Transform* drawer = transform().parent();
    // A DirtyBox anywhere under the drawer decides which of the two unlock events is counted.
    if (drawer && drawer->game_object().get_component_in_children<DirtyBox>(true)) {
        GAWrapper::DE_UnlockDirty();
    } else {
        GAWrapper::DE_UnlockLock();
    }
    GameTrack::Show_FridgeRewAd_UnlockDrawer();
}

engine::Routine RewardedBoxRenderController::UnlockRoutine() {
    co_await engine::wait_seconds(kLockUnlockSeconds);
    // The state is final before the callback runs, so the callback already finds the drawer
    // watched and no longer busy.
    isRewardedWatched = true;
    ShowPieces(false);
    m_isPlayingAd = false;
    if (m_rewardedCallback) {
        // Run from a local, so that a new request made inside the callback can store its own
        // without replacing the one running.
        std::function<void()> callback = std::move(m_rewardedCallback);
        callback();
    }
}

RewardedBoxRenderController& RewardedBoxRenderController::Build(engine::Transform& parent,
                                                                const engine::Vec3& front,
                                                                const engine::Vec2& size) {
    engine::World& world = engine::World::current();
    engine::GameObject& root = world.create_object("RewardedBoxRender", &parent);
    root.transform().set_local_position(front);
    RewardedBoxRenderController& chains = root.add_component<RewardedBoxRenderController>();
    const engine::Vec4 steel(0.42f, 0.45f, 0.5f, 1.0f);
    constexpr float kThick = 0.07f;
    // Two chains crossing the front corner to corner, and the lock where they meet.
    const float diagonal = std::sqrt(size.x * size.x + size.y * size.y);
    // A front 4 wide and 3 high gives chains 5 long, tilted by about 36.9 degrees either way.
    const float tilt = glm::degrees(std::atan2(size.y, size.x));
    const auto chain = [&](const std::string& name, float degrees) {
        engine::Animator& animator = AddLockAnimator(root.transform(), name);
        // The animator's object is turned, not the piece, so the release moves a chain along this
        // tilted y axis.
        animator.transform().set_local_euler_angles({0.0f, 0.0f, degrees});
        AddLockPiece(animator, {0.0f, 0.0f, -kThick}, {diagonal, kThick, kThick}, steel);
        return &animator;
    };
    chains.chainAnimator = chain("Chain", tilt);
    chains.otherChainAnimator = chain("OtherChain", -tilt);
    // The lift of 0.175 places the lock in front of the chains, which lie at 0.07.
    chains.lockAnimator = &AddPadlock(root.transform(), "Lock", size.y, 2.5f * kThick);
    return chains;
}
