/*
 * Runs the two help buttons of the board, undo and add-tube, both of which end by destroying the
 * bottles and having GamePl rebuild the board from a snapshot. Undo takes its snapshot from the
 * step stack, or offers a rewarded ad when the stack's rules ask for one. Add-tube pushes the
 * current board with SaveStep, and AddTubeMo pops that same snapshot straight away to build it
 * with one bottle more. Rewards are granted inside the ad callbacks, which look their button up
 * again before using it.
 */
#include "water/re_back.hpp"

#include <algorithm>
#include <string>

#include "app/root/vessira.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/game_object.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "water/bottle.hpp"
#include "water/game_pl.hpp"
#include "water/water_settings.hpp"

using engine::Ref;

namespace {

// The click sound of a help button: its parent's audio source.
void PlayParentClick(const engine::Component& button) {
    if (!Settings::Sound()) {
        return;
    }
    engine::Transform* parent = button.transform().parent();
    if (parent == nullptr) {
        return;
    }
    if (auto* sound = parent->game_object().get_component<engine::AudioSource>()) {
        sound->play();
    }
}

// Both flags are required: an ad that was shown but not watched to its reward gives nothing.
bool Rewarded(bool isShowSucc, bool isRewarded) {
    return isShowSucc && isRewarded;
}

}  // namespace

// --- ReBack ----------------------------------------------------------------------------------

void ReBack::awake() {
    s_instance = Ref<ReBack>(this);
}

void ReBack::start() {
    // A button assigned in the scene takes precedence; otherwise the one on this same object is
    // used.
    if (!Btn_Back) {
        Btn_Back = get_component<engine::ui::Button>();
    }
    if (Btn_Back) {
        Btn_Back->on_click.add_listener(*this, [this] { ClickBack(); });
    }
    ShowCount();
}

void ReBack::on_destroy() {
    if (s_instance.get().get() == this) {
        s_instance = Ref<ReBack>();
    }
}

void ReBack::visit_refs(engine::RefVisitor& visitor) {
    visitor(Btn_Back);
    visitor(StepCountText);
    visitor(Reward);
}

void ReBack::SaveStep() {
    if (auto* game = GamePl::Instance()) {
        steps.SaveStep(game->CurrentBoard());
    }
}

void ReBack::ShowCount() {
    if (StepCountText) {
        // The count is held at zero for display, so a negative BackCount never reaches the label.
        // The label and the Reward object are switched by opposite values of ShowReward, so one
        // takes the place of the other.
        StepCountText->set_text(std::to_string(std::max(steps.BackCount, 0)));
        StepCountText->game_object().set_active(!steps.ShowReward());
    }
    if (Reward) {
        Reward->game_object().set_active(steps.ShowReward());
    }
}

void ReBack::ClickBack() {
    PlayParentClick(*this);
    BoardArray board;
    // The board is used only for Undone. The other two results return before any bottle is
    // destroyed, so the game in play stays as it is.
    switch (steps.ClickBack(board)) {
        case UndoSteps::BackResult::OfferReward: {
            GameTrack::WaterClickUndo5Reward();
            Ads* ads = Ads::Instance();
            if (ads == nullptr) {
                return;
            }
            // The callback holds a Ref rather than a bare this, because the button may be gone by
            // the time the ad ends. In that case the undos are not refilled, though the reward
            // event is still recorded.
            const Ref<ReBack> self(this);
            ads->ShowRewardedVideo(
                [self](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
                    if (!Rewarded(isShowSucc, isRewarded)) {
                        return;
                    }
                    if (ReBack* back = self.get()) {
                        back->ResumeCount();
                    }
                    GameTrack::WaterUndo5RewardSuccess();
                },
                AdPlacement::Reward_VZ, "VZ_Back", true);
            return;
        }
        case UndoSteps::BackResult::NothingToUndo:
            return;
        case UndoSteps::BackResult::Undone:
            break;
    }
    // The check for what to rebuild is already over here, so the bottles go only when a snapshot
    // is ready to replace them.
    if (auto* manage = BottleManage::Instance()) {
        manage->DestroyBottle();
    }
    if (auto* game = GamePl::Instance()) {
        game->LoadLevelBack(board);
    }
    ShowCount();
}

void ReBack::ResumeCount() {
    steps.ResumeCount();
    ShowCount();
}

bool ReBack::AddTubeMo() {
    if (steps.StepState.empty()) {
        return false;
    }
    // Moved out before pop_back, which destroys the element. The stack is used directly instead of
    // through steps.ClickBack, so this pop leaves BackCount as it was.
    const BoardArray snapshot = std::move(steps.StepState.back());
    steps.StepState.pop_back();
    GamePl* game = GamePl::Instance();
    if (game == nullptr || !WaterRules::CanAddOneTube(snapshot)) {
        return false;
    }
    // Reached only after the room check, so a full board is refused with its bottles still
    // standing.
    if (auto* manage = BottleManage::Instance()) {
        manage->DestroyBottle();
    }
    game->LoadLevelBack(game->AddOneTube(snapshot));
    return true;
}

// --- AddTube ---------------------------------------------------------------------------------

void AddTube::awake() {
    s_instance = Ref<AddTube>(this);
}

void AddTube::start() {
    if (!Btn_AddTube) {
        Btn_AddTube = get_component<engine::ui::Button>();
    }
    if (Btn_AddTube) {
        Btn_AddTube->on_click.add_listener(*this, [this] { OnClickAdd(); });
    }
}

void AddTube::on_destroy() {
    if (s_instance.get().get() == this) {
        s_instance = Ref<AddTube>();
    }
}

void AddTube::SetButtenOff() {
    if (Btn_AddTube) {
        Btn_AddTube->set_interactable(false);
    }
}

void AddTube::SetButtenOn() {
    if (Btn_AddTube) {
        Btn_AddTube->set_interactable(true);
    }
}

bool AddTube::IsOn() const {
    return Btn_AddTube && Btn_AddTube->interactable();
}

void AddTube::OnClickAdd() {
    PlayParentClick(*this);
    // The room check uses the live board, not the last snapshot, and turning the button off here
    // stops further taps from repeating it.
    GamePl* game = GamePl::Instance();
    // A board that already has twelve bottles has no room: no ad is offered for nothing.
    if (game == nullptr || !WaterRules::CanAddOneTube(game->CurrentBoard())) {
        SetButtenOff();
        return;
    }
    GameTrack::Click_AddBottle_WaterRewAd();
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return;
    }
    const Ref<AddTube> self(this);
    ads->ShowRewardedVideo(
        [self](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            if (!Rewarded(isShowSucc, isRewarded)) {
                return;
            }
            if (AddTube* add = self.get()) {
                add->OnReward();
            }
        },
        AdPlacement::Reward_VZ, "VZ_AddTube", true);
}

void AddTube::OnReward() {
    ReBack* back = ReBack::Instance();
    if (back == nullptr) {
        return;
    }
    // SaveStep must come directly before AddTubeMo, which takes whatever is on top of the stack;
    // without it an older board would be rebuilt and the player's latest pours lost. The snapshot
    // is taken when the reward arrives, so it shows the board as it stands then. When AddTubeMo
    // refuses, the level is not recorded and no event is sent.
    back->SaveStep();
    if (!back->AddTubeMo()) {
        return;
    }
    auto& levels = Vessira::LevelsAddedBottle();
    const int level = Vessira::LevelNum();
    // Each level number is added at most once, so a second tube on level 12 leaves a single 12 in
    // the list.
    if (std::find(levels.Value().begin(), levels.Value().end(), level) == levels.Value().end()) {
        levels.Add(level);
    }
    GameTrack::Show_WaterRewAd_AddBottle();
}
