/*
 * Moves the capsule machine's interface through a spin, from payment to the trophy's place in the
 * locker. A token or a finished rewarded video leads to StartGacha, which masks touches until the
 * capsule ball reports the reward through onRewardShown. Claiming resets the machine and passes
 * the trophy to the locker, whose onShowTrophyEnd callback brings up the trophy room panel. Both
 * callbacks are attached in start, once the controllers have been found in the scene.
 */
#include "ui/gashapon_screen.hpp"

#include "app/audio/audio_manager.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/gashapon_controller.hpp"
#include "ui/locker_controller.hpp"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->set_active(active);
    }
}

}  // namespace

void GashaponScreen::awake() {
    s_instance = engine::Ref<GashaponScreen>(this);
}

void GashaponScreen::on_destroy() {
    // Clears the shared reference only if it still points here, so destroying an old screen does
    // not drop a newer one that has already woken.
    if (s_instance.get().get() == this) {
        s_instance = engine::Ref<GashaponScreen>();
    }
}

void GashaponScreen::visit_refs(engine::RefVisitor& v) {
    v(GashaponUI);
    v(SpinUI);
    v(ClaimUI);
    v(TrophyRoomUI);
    v(TouchMask);
    v(SpinByTokenButton);
    v(SpinByVideoButton);
    v(TrophyRoomButton);
    v(CloseButton);
    v(ClaimButton);
    v(GashaponButton);
    v(m_lockerRoom);
    v(m_gashapon);
    v(m_locker);
}

// Wired on the first frame: the scene builder sets the references after adding the component.
void GashaponScreen::Wire() {
    // A button the scene leaves unset is skipped, so a partial scene still wires the rest.
    const auto bind = [this](engine::Ref<engine::ui::Button>& button,
                             void (GashaponScreen::*handler)()) {
        if (button) {
            button->on_click.add_listener(*this, handler);
        }
    };
    bind(SpinByTokenButton, &GashaponScreen::OnClickSpinByToken);
    bind(SpinByVideoButton, &GashaponScreen::OnClickSpinByVideo);
    bind(TrophyRoomButton, &GashaponScreen::OnClickTrophyRoom);
    bind(CloseButton, &GashaponScreen::OnClickClose);
    bind(ClaimButton, &GashaponScreen::OnClickClaim);
    bind(GashaponButton, &GashaponScreen::OnClickGashapon);
}

void GashaponScreen::start() {
    Wire();
    SetActive(GashaponUI, true);
    SetActive(TrophyRoomUI, false);
    SetActive(ClaimUI, false);
    SetActive(TouchMask, false);
    m_lockerRoom = world().find_object_of_type<LockerRoomController>(true);
    m_gashapon = world().find_object_of_type<GashaponController>(true);
    m_locker = world().find_object_of_type<LockerController>(true);
    if (m_lockerRoom) {
        m_lockerRoom->SetGashapon();
    }
    if (m_gashapon && m_gashapon->m_GashaBallAnimationController) {
        // The callback checks its reference to the screen before using it, since the ball calls it
        // later, at the end of the reveal.
        m_gashapon->m_GashaBallAnimationController->onRewardShown =
            [self = engine::Ref<GashaponScreen>(this)] {
                if (self) {
                    self->OnShowReward();
                }
            };
    }
    if (m_locker) {
        m_locker->onShowTrophyEnd = [self = engine::Ref<GashaponScreen>(this)] {
            if (self) {
                self->OnShowTrophyEnd();
            }
        };
    }
    // Adds the click sound on top of the handlers bound in Wire, so one press of such a button
    // runs both listeners.
    for (engine::ui::Button* button :
         game_object().get_components_in_children<engine::ui::Button>(true)) {
        button->on_click.add_listener(*this, &GashaponScreen::PlayButtonSound);
    }
}

void GashaponScreen::PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("button_click", 1.0f);
    }
}

void GashaponScreen::OnClickSpinByToken() {
    IntAttrValue& tokens = Kelvadon::Tokens();
    // With no tokens the press does nothing: no spin and no analytics event. With one token the
    // count drops to 0 before the machine starts.
    if (tokens.Value() <= 0) {
        return;
    }
    tokens.SetValue(tokens.Value() - 1);
    StartGacha();
    GAWrapper::DE_ClickBlindboxSpinFree();
}

void GashaponScreen::OnClickSpinByVideo() {
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return;
    }
    engine::Ref<GashaponScreen> self(this);
    ads->ShowRewardedVideo(
        [self](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            // The result arrives after the advert, when the screen may be gone, hence the check of
            // self. A video that was shown but not rewarded gives no spin.
            if (self && isShowSucc && isRewarded) {
                self->StartGacha();
                GAWrapper::DE_ClickBlindboxSpinReward();
            }
        },
        AdPlacement::Reward_QLM, "Gashapon", true);
}

void GashaponScreen::StartGacha() {
    // The mask stays up while the crank and the capsule play, and OnShowReward takes it down.
    SetActive(TouchMask, true);
    SetActive(GashaponUI, false);
    SetActive(ClaimUI, false);
    if (m_gashapon) {
        m_gashapon->StartGashaWorking();
    }
}

void GashaponScreen::OnShowReward() {
    SetActive(TouchMask, false);
    SetActive(ClaimUI, true);
}

void GashaponScreen::OnClickClaim() {
    // Going through the machine view first switches SpinUI back on for the next visit; the lines
    // below then hide the panel again and move on to the trophy room.
    OnClickGashapon();
    // Taken before the reset, so what the locker receives does not depend on what the reset does
    // to the controller.
    const GashaponTrophyRewardData* trophy = m_gashapon ? m_gashapon->CurrentRewardData : nullptr;
    if (m_gashapon) {
        m_gashapon->ResetGashaponStates();
    }
    SetActive(GashaponUI, false);
    // Kept hidden while the locker presents the new trophy; OnShowTrophyEnd turns it on
    // afterwards.
    SetActive(TrophyRoomUI, false);
    SetActive(ClaimUI, false);
    if (m_lockerRoom) {
        m_lockerRoom->SetTrophyRoom();
    }
    if (m_locker && trophy != nullptr) {
        m_locker->ShowRewardTrophy(*trophy);
    }
}

void GashaponScreen::OnShowTrophyEnd() {
    SetActive(TrophyRoomUI, true);
    if (m_locker) {
        m_locker->OnShowRewardTrophyEnd();
    }
}

// Visits the locker without a new trophy, so the panel appears at once and no presentation has to
// end first.
void GashaponScreen::OnClickTrophyRoom() {
    SetActive(GashaponUI, false);
    SetActive(ClaimUI, false);
    SetActive(TrophyRoomUI, true);
    if (m_lockerRoom) {
        m_lockerRoom->SetTrophyRoom();
    }
    if (m_locker) {
        m_locker->ResetTrophies();
    }
}

void GashaponScreen::OnClickGashapon() {
    SetActive(GashaponUI, true);
    SetActive(SpinUI, true);
    SetActive(TrophyRoomUI, false);
    SetActive(ClaimUI, false);
    if (m_lockerRoom) {
        m_lockerRoom->SetGashapon();
    }
}

void GashaponScreen::OnClickClose() {
    GamePlay::CloseGashapon();
}
