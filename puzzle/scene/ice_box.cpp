/*
 * Runs the ice over a drawer: hits crack it picture by picture until it breaks, a hint hand points
 * at it, and a rewarded video opens its padlock. Build makes the whole object in code, including
 * the pictures and the hidden hand that later hands are copied from. One video answer unlocks
 * every IceBox in the world, not just the one that asked. The flag s_isPlayingAd is shared by them
 * all and admits one request at a time; it stays set from the request until a refusal or the end
 * of the unlock.
 */
#include "puzzle/scene/ice_box.hpp"

#include <cmath>

#include "app/root/sgame.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "puzzle/rules/ice_hits.hpp"
#include "puzzle/scene/feedback.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "puzzle/scene/lock_pieces.hpp"
#include "puzzle/scene/rewarded_video_push.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/ui_manager.hpp"
#include "ui/ui_widgets.hpp"

namespace {

// How long the hand stays hidden after the last open drawer closed.
constexpr float kGuideReturnSeconds = 0.99f;
// How long the hand shows after a padlock opened.
constexpr float kUnlockGuideSeconds = 3.0f;

// The ice pictures, made once per world: frosted pale blue with a sheen, cracks spreading from
// the middle with each hit.
void AddIcePictures(engine::World& world, const std::vector<std::string>& names) {
    auto& textures = world.system<engine::Textures>();
    constexpr int kSide = 64;
    for (std::size_t picture = 0; picture < names.size(); ++picture) {
        // Pictures already held under these names are kept, so only the first ice box in a world
        // pays for the drawing.
        if (textures.find(names[picture]) != nullptr) {
            continue;
        }
        auto texture = std::make_shared<engine::Texture2D>(names[picture], kSide, kSide);
        std::vector<engine::Color32> pixels(kSide * kSide);
        // Cracks: rays from the centre, three more with each hit.
        const int rays = 3 * static_cast<int>(picture);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Samples the middle of the pixel, with 0 at the picture's centre: x = 0 gives
                // about -0.492 and x = 63 about 0.492.
                const float u = (static_cast<float>(x) + 0.5f) / kSide - 0.5f;
                const float v = (static_cast<float>(y) + 0.5f) / kSide - 0.5f;
                // A diagonal sheen across frosted ice, whiter towards the edges.
                const float sheen = std::fabs(u + v + 0.15f) < 0.06f ? 0.35f : 0.0f;
                // Whitens a frame four pixels wide: x = 3 lies 0.445 from the centre and counts, x
                // = 4 lies 0.430 and does not.
                const float edge = std::max(std::fabs(u), std::fabs(v)) > 0.44f ? 0.25f : 0.0f;
                float crack = 0.0f;
                const float radius = std::sqrt(u * u + v * v);
                for (int r = 0; r < rays && radius < 0.5f; ++r) {
                    // The angle depends on the ray's number alone, so each picture repeats the
                    // cracks of the one before and adds three. The step of 2.399 radians, about
                    // 137 degrees, keeps neighbours in number far apart in direction.
                    const float a = 2.399f * static_cast<float>(r) + 0.4f;
                    // The distance is to the whole line through the centre; the test on the next
                    // line keeps only the half the ray points along. A crack's half-width grows
                    // from 0.012 at the centre to 0.017 at the rim.
                    const float distance = std::fabs(u * std::sin(a) - v * std::cos(a));
                    const bool ahead = u * std::cos(a) + v * std::sin(a) > 0.0f;
                    if (ahead && distance < 0.012f + 0.01f * radius) {
                        crack = 1.0f;
                    }
                }
                const float white = std::min(1.0f, sheen + edge + crack);
                // Moves a colour channel from its ice value towards white. For 0.62 with white
                // 0.25 the result is 0.715, stored as 182; white 1 gives 255.
                const auto mix = [white](float ice) {
                    return static_cast<std::uint8_t>(255.0f * (ice + (1.0f - ice) * white));
                };
                pixels[static_cast<std::size_t>(y * kSide + x)] = {
                    mix(0.62f), mix(0.84f), mix(0.96f),
                    static_cast<std::uint8_t>(crack > 0.0f ? 250 : 215)};
            }
        }
        texture->set_pixels32(pixels);
        texture->apply();
        textures.add(texture);
    }
}

}  // namespace

float IceBox::Now() const {
    return world().time().seconds();
}

void IceBox::start() {
    if (HitFx) {
        HitFx->stop(true, true);
    }
    s_isPlayingAd = false;
}

void IceBox::Initialize(bool isRewardedVideoBox) {
    ShowLockPieces(false);
    if (lockAnimator) {
        SetUpLock(*lockAnimator, isRewardedVideoBox);
    }
}

// The leading colons pick the free function; without them this method's own name would hide it.
void IceBox::ShowLockPieces(bool shown) {
    ::ShowLockPieces(lockAnimator.get(), shown);
}

void IceBox::OnOpenDoorComplete() {
    if (!isRewardedWatched) {
        ShowGuide();
    }
}

void IceBox::Hit() {
    const float now = Now();
    // A refused hit changes nothing, not even the stored time, so the spacing is measured from the
    // last hit that counted.
    if (!IceHitAccepted(now, m_lastHitTime)) {
        return;
    }
    m_lastHitTime = now;
    ++m_hitCount;
    if (IceSpriteRenderer && !Sprites.empty()) {
        IceSpriteRenderer->set_sprite(Sprites[static_cast<std::size_t>(
            IcePictureIndex(m_hitCount, static_cast<int>(Sprites.size())))]);
    }
    // The breaking hit gets the victory sound in place of the particles. The crack sound and the
    // removal of the hand follow on every accepted hit.
    if (IceBroken(m_hitCount)) {
        IsCleard = true;
        SetMeshVisible(false);
        PlayFridgeSound("victory_2", 1.0f);
        GameTrack::Fridge_Star_IceFinish();
    } else if (HitFx) {
        HitFx->play();
    }
    PlayFridgeSound("ice_clear", 1.0f);
    CloseGuide();
}

// Build puts the sheet on a child object, so hiding it leaves this component running.
void IceBox::SetMeshVisible(bool visible) {
    if (IceSpriteRenderer) {
        IceSpriteRenderer->game_object().set_active(visible);
    }
}

engine::GameObject* IceBox::NewGuide() {
    UIManager* ui = UIManager::Instance();
    if (!GuideTemplate || ui == nullptr || !ui->Top) {
        return nullptr;
    }
    engine::GameObject& hand = world().instantiate(*GuideTemplate, ui->Top.get());
    // The template is kept inactive and its copy may start that way, so the copy is switched on
    // here.
    hand.set_active(true);
    return &hand;
}

void IceBox::ShowGuide() {
    if (transform().position().z > 0.0f) {
        return;
    }
    CloseGuide();
    engine::GameObject* hand = NewGuide();
    // Stored before the hand is placed, so CloseGuide can remove it even when the placement below
    // is skipped.
    m_guide = hand;
    const LevelManager* levels = LevelManager::Instance();
    if (hand == nullptr || levels == nullptr || !levels->MainCamera ||
        engine::Screen::width() <= 0 || engine::Screen::height() <= 0) {
        return;
    }
    const engine::Vec3 screen =
        levels->MainCamera->world_to_screen_point(transform().position() + GuideOffset);
    engine::ui::RectTransform* rect = engine::ui::rect_transform_of(*hand);
    engine::ui::RectTransform* parent =
        engine::ui::rect_transform_of(hand->transform().parent()->game_object());
    if (rect != nullptr && parent != nullptr) {
        const engine::ui::Vec2 size = parent->rect().size();
        // Scales screen pixels to the parent's size and shifts the origin to its centre. With a
        // parent 1080 wide on a 540 pixel screen, x = 135 gives 270 - 540 = -270, and the screen's
        // middle gives 0.
        rect->set_anchored_position(
            {size.x * screen.x / static_cast<float>(engine::Screen::width()) - size.x / 2.0f,
             size.y * screen.y / static_cast<float>(engine::Screen::height()) - size.y / 2.0f});
    }
}

void IceBox::CloseGuide() {
    if (m_guide) {
        world().destroy(*m_guide);
    }
    m_guide = nullptr;
}

void IceBox::update() {
    if (!m_guide) {
        return;
    }
    const LevelManager* levels = LevelManager::Instance();
    // Each frame with an open drawer renews the time, so the wait counts from the last one. If the
    // drawer was last open at 10.0 s, the hand returns just after 10.99 s.
    if (levels != nullptr && levels->ActiveBox() != nullptr) {
        m_guide->set_active(false);
        m_lastActiveBoxTime = Now();
    } else if (Now() - m_lastActiveBoxTime > kGuideReturnSeconds) {
        m_guide->set_active(true);
    }
}

void IceBox::on_destroy() {
    CloseGuide();
    // An unlock cut short by a rebuild would otherwise leave every ice video refused.
    if (m_unlocking) {
        // Left alone when this box is not unlocking, since the flag may then belong to another
        // drawer's video.
        s_isPlayingAd = false;
    }
}

void IceBox::ShowRewardedAd() {
    Ads* ads = Ads::Instance();
    if (s_isPlayingAd.get() || ads == nullptr) {
        return;
    }
    // Both flags go up before the video is asked for, so an answer that comes back at once can
    // still clear them.
    s_isPlayingAd = true;
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->IsPlayingBoxAd = true;
    }
    // Fixed now, because the answer may arrive when another level is being played.
    const int level = SGame::CurrentLevelOrFirst();
    engine::Ref<IceBox> self(this);
    ads->ShowRewardedVideo(
        [self, level](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            // The guards first, so that an answer finding its level gone leaves the new level's
            // drawers and ice videos free.
            if (LevelManager* levels = LevelManager::Instance()) {
                levels->IsPlayingBoxAd = false;
            }
            if (!self) {
                s_isPlayingAd = false;
                return;
            }
            OnVideoResult(self->world(), isShowSucc, isRewarded, level);
        },
        AdPlacement::Reward_QLM, "IceBox", true);
}

void IceBox::OnVideoResult(engine::World& world, bool isShowSucc, bool isRewarded, int level) {
    RecordDrawerVideoAnswer(isShowSucc, level);
    // A video that was shown but not rewarded unlocks nothing; it only frees the flag for another
    // try. On success the flag stays up until UnlockRoutine is through the release.
    if (!isShowSucc || !isRewarded) {
        s_isPlayingAd = false;
        return;
    }
    for (IceBox* ice : world.find_objects_of_type<IceBox>()) {
        ice->Unlock();
    }
    GAWrapper::DE_UnlockIce();
}

void IceBox::Unlock() {
    if (lockAnimator) {
        PlayRelease(*lockAnimator);
    }
    // Tells on_destroy that the shared flag is waiting on this routine.
    m_unlocking = true;
    start_routine(UnlockRoutine());
}

engine::Routine IceBox::UnlockRoutine() {
    co_await engine::wait_seconds(kLockUnlockSeconds);
    // Cleared together with the shared flag below, so that destroying this box later cannot
    // release a video started after the unlock.
    m_unlocking = false;
    isRewardedWatched = true;
    ShowLockPieces(false);
    s_isPlayingAd = false;
    // Any earlier hand goes first; overwriting m_guide would leave it on the screen with nothing
    // to remove it.
    CloseGuide();
    m_guide = NewGuide();
    co_await engine::wait_seconds(kUnlockGuideSeconds);
    CloseGuide();
}

// Makes the object under the given parent in the current world, which owns it; front is a position
// local to that parent.
IceBox& IceBox::Build(engine::Transform& parent, const engine::Vec3& front,
                      const engine::Vec2& size) {
    engine::World& world = engine::World::current();
    engine::GameObject& root = world.create_object("IceBox", &parent);
    root.transform().set_local_position(front);
    IceBox& ice = root.add_component<IceBox>();
    // The order matters: a name's place in the list sets its cracks, from none for the first to
    // nine rays for the last.
    ice.Sprites = {"ice_0", "ice_1", "ice_2", "ice_3"};
    AddIcePictures(world, ice.Sprites);

    engine::GameObject& sheet = world.create_object("Ice", &root.transform());
    // Just in front of the face, drawn over the drawer's own front.
    sheet.transform().set_local_position({0.0f, 0.0f, -0.03f});
    engine::SpriteRenderer& picture = sheet.add_component<engine::SpriteRenderer>();
    picture.set_sprite(ice.Sprites.front());
    // Four percent over the given size: a width of 2.0 becomes 2.08, so the ice laps 0.04 over
    // each side.
    picture.set_size(size * 1.04f);
    picture.set_sorting_order(1);
    ice.IceSpriteRenderer = &picture;

    engine::GameObject& fx = world.create_object("HitFx", &root.transform());
    engine::ParticleSystem& hit_fx = fx.add_component<engine::ParticleSystem>();
    hit_fx.set_duration(0.3f);
    hit_fx.set_start_lifetime(0.3f);
    hit_fx.set_play_on_awake(false);
    ice.HitFx = &hit_fx;

    ice.lockAnimator = &AddPadlock(root.transform(), "IceLock", size.y, 0.12f);

    // The hand: a fingertip mark that takes no touch, shown over the ice's middle.
    engine::GameObject& hand = ui_widgets::Node("IceGuideHand", &root.transform(), {84.0f, 84.0f});
    ui_widgets::AddImage(hand, engine::ui::Color(1.0f, 0.85f, 0.3f, 0.75f));
    engine::GameObject& tip = ui_widgets::Node("Tip", &hand.transform(), {36.0f, 36.0f});
    ui_widgets::AddImage(tip, engine::ui::Color(1.0f, 1.0f, 1.0f, 0.95f));
    // Only the copies made by NewGuide are shown; the template itself stays hidden.
    hand.set_active(false);
    ice.GuideTemplate = &hand;
    return ice;
}
