/*
 * Shows the coins earned for a level and pays them out once, or threefold after a rewarded video.
 * Both buttons lead to PayOut, whose routine plays the "Get" animation and then hands the amount
 * to CoinFly; the flight's end event brings control back to CoinFlyEnd. From there an interstitial
 * may come before NextLevel asks GamePlay to close the scene. m_paying and m_answerPending keep a
 * second click from starting another payout.
 */
#include "ui/coin_reward.hpp"

#include <memory>

#include <fmt/format.h>

#include "app/audio/audio_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/reward_scene_layout.hpp"
#include "ui/ui_widgets.hpp"

namespace {

using engine::GameObject;
using engine::ui::Color;

// Equals the 0.45 length of the "Get" state below, so the coins set off as that animation ends;
// change the two together.
constexpr float kPayOutWait = 0.45f;

std::shared_ptr<const engine::AnimatorController> OpeningController() {
    return RewardAnimations(R"({
      "name": "CoinRewardOpen",
      "layers": [{"name": "Base", "default_state": "Open", "states": [
        {"name": "Open", "length": 0.4,
         "events": [{"time": 1.0, "method": "OnOpenAnimFinish"}]}]}]})");
}

// PayOutRoutine starts "Get" by this name; "Idle" loops until then.
std::shared_ptr<const engine::AnimatorController> RewardController() {
    return RewardAnimations(R"({
      "name": "CoinReward",
      "layers": [{"name": "Base", "default_state": "Idle", "states": [
        {"name": "Idle", "length": 1.0, "loop": true},
        {"name": "Get", "length": 0.45}]}]})");
}

}  // namespace

// The first name is used by invoke and cancel_invoke, the second by the event in
// OpeningController's text; a rename must reach those strings too.
CoinReward::CoinReward() {
    register_method("ShowNoThank", &CoinReward::ShowNoThank);
    register_method("OnOpenAnimFinish", &CoinReward::OnOpenAnimFinish);
}

void CoinReward::awake() {
    if (GetButton) {
        GetButton->on_click.add_listener(*this, [this] { OnClickGet(); });
    }
    if (NoThankButton) {
        NoThankButton->on_click.add_listener(*this, [this] { OnClickNoThank(); });
    }
    if (CoinFly) {
        CoinFly->onCoinFlyEnd.add_listener(*this, [this] { CoinFlyEnd(); });
    }
}

void CoinReward::start() {
    if (LevelText) {
        LevelText->set_text(fmt::format("Level {0}", RewardLevel()));
    }
    // m_coin has to be set before start runs: a later value would be paid out but not shown.
    if (CoinText) {
        CoinText->set_text(fmt::format("+{0}", m_coin));
    }
    SetActive(TouchMask, false);
    // Points the flight at this screen's purse counter, whose icon is the place the coins fly to.
    if (CoinFly) {
        CoinFly->CoinUi = CoinUI;
    }
    SetActive(BtnNoThank, false);
    invoke("ShowNoThank", 0.0f);
    if (View) {
        // The panel grows from 0.6 to full size in 0.4 s, the same length as the "Open" state.
        View->transform().set_local_scale(engine::Vec3(0.6f));
        world()
            .system<engine::TweenSystem>()
            .scale(View->transform(), 1.0f, 0.4f)
            .set_ease(engine::Ease::OutBack);
    }
}

void CoinReward::OnOpenAnimFinish() {
    if (ScreenAnim) {
        ScreenAnim->set_enabled(false);
    }
}

void CoinReward::ShowNoThank() {
    SetActive(BtnNoThank, true);
}

void CoinReward::OnClickGet() {
    if (m_paying || m_answerPending) {
        return;
    }
    PlayRewardButtonSound();
    // Set first: an answer may come before the request returns.
    m_answerPending = true;
    // A false return is taken to mean that no answer will come, so the flag is dropped and the
    // buttons respond again.
    if (!AskRewardedVideo(*this, RewardLevel(), AdPlacement::Coin, "CoinReward",
                          &CoinReward::OnVideoAnswer)) {
        m_answerPending = false;
    }
}

void CoinReward::OnVideoAnswer(bool granted) {
    m_answerPending = false;
    // Without the reward nothing else has changed, so the player can ask for the video again or
    // take the single amount.
    if (!granted) {
        return;
    }
    GAWrapper::PE_GoldClick(RewardLevel());
    // Cancels a pending ShowNoThank, which would otherwise bring the decline button back after it
    // is hidden here.
    cancel_invoke("ShowNoThank");
    SetActive(BtnNoThank, false);
    SetActive(TouchMask, true);
    // An m_coin of 50 pays 150. m_playAds is not set on this path, unlike in OnClickNoThank, where
    // it allows an interstitial after the payout.
    PayOut(3 * m_coin);
}

void CoinReward::OnClickNoThank() {
    if (m_paying || m_answerPending) {
        return;
    }
    PlayRewardButtonSound();
    SetActive(TouchMask, true);
    // Only remembered here; CoinFlyEnd reads it once the coins have landed, so the ad does not
    // cover the flight.
    m_playAds = true;
    PayOut(m_coin);
}

void CoinReward::PayOut(int coins) {
    // Set before the routine starts, so clicks are refused during its wait as well. No method here
    // clears it again, so the screen pays out once.
    m_paying = true;
    start_routine(PayOutRoutine(coins));
}

engine::Routine CoinReward::PayOutRoutine(int coins) {
    if (Anim) {
        Anim->play("Get");
    }
    if (View) {
        world().system<engine::TweenSystem>().punch_scale(View->transform(), engine::Vec3(0.08f),
                                                          kPayOutWait);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Cash_Appear", 1.0f);
    }
    co_await engine::wait_seconds(kPayOutWait);
    if (CoinFly) {
        CoinFly->FlyCoin(coins);
    }
}

void CoinReward::CoinFlyEnd() {
    SetActive(TouchMask, false);
    const int level = RewardLevel();
    Ads* ads = Ads::Instance();
    // The ad needs all three: the single amount was taken, Ads exists, and it allows an
    // interstitial for this level. Otherwise the scene closes at once.
    if (!m_playAds || ads == nullptr || !ads->CanPlayInterstitial(level)) {
        NextLevel();
        return;
    }
    engine::log::info("Play ads");
    // The callback may outlive this screen, so it holds a reference to test and its own copy of
    // the level.
    engine::Ref<CoinReward> self(this);
    ads->ShowInterstitial(
        [self, level](bool isShowSucc, bool /*isRewarded*/, Advertiser /*ad*/) {
            // Only an ad that was really shown is booked and reported. NextLevel follows in both
            // cases, so a failed ad does not hold the player here.
            if (isShowSucc) {
                if (Ads* answered = Ads::Instance()) {
                    answered->PlayedInterstitialAds(level);
                }
                GAWrapper::PE_SuccessPageInterstitialOnClickNext(level);
            }
            if (self) {
                self->NextLevel();
            }
        },
        AdPlacement::Inter_QLM, "CoinReward");
}

void CoinReward::NextLevel() {
    if (GamePlay* play = GamePlay::Instance()) {
        play->CloseCoinReward();
    }
}

void CoinReward::visit_refs(engine::RefVisitor& v) {
    v(LevelText);
    v(CoinText);
    v(GetButton);
    v(NoThankButton);
    v(BtnNoThank);
    v(ScreenAnim);
    v(Anim);
    v(TouchMask);
    v(CoinUI);
    v(CoinFly);
    v(View);
}

void CoinReward::BuildScene() {
    using ui_widgets::AddText;
    using ui_widgets::Node;
    const RewardSceneParts parts = RewardSceneTemplate("CoinReward", "Coin reward");
    CoinReward& reward = parts.Root->add_component<CoinReward>();
    reward.View = parts.Panel;
    reward.ScreenAnim = &parts.Root->add_component<engine::Animator>(OpeningController());
    reward.Anim = &parts.Panel->add_component<engine::Animator>(RewardController());
    reward.CoinUI = &AddPurse(*parts.Root);
    reward.TouchMask = parts.TouchMask;
    engine::Transform& panel = parts.Panel->transform();
    GameObject& level = Node("LevelText", &panel, {400.0f, 60.0f}, {0.5f, 1.0f}, {0.0f, -150.0f});
    reward.LevelText = &AddText(level, "Level 1", 38, kRewardInk);
    GameObject& coin = Node("Coin", &panel, {150.0f, 150.0f}, {0.5f, 0.5f}, {0.0f, 90.0f});
    ui_widgets::AddImage(coin, kRewardGold);
    AddText(ui_widgets::FullNode("Mark", &coin.transform()), "$", 90, kRewardInk);
    GameObject& amount = Node("CoinText", &panel, {300.0f, 90.0f}, {0.5f, 0.5f}, {0.0f, -30.0f});
    reward.CoinText = &AddText(amount, "+0", 64, Color(0.85f, 0.55f, 0.1f, 1.0f));

    reward.GetButton = &RewardVideoButton(panel, "BtnGet", "Get x3", {0.0f, -160.0f});
    reward.NoThankButton =
        &ui_widgets::PanelButton(panel, "BtnNoThank", "No, thanks", {0.0f, -280.0f});
    ui_widgets::RectOf(reward.NoThankButton->game_object()).set_size_delta({300.0f, 84.0f});
    // The same button is kept twice: as a button for its clicks and as an object to show and hide.
    reward.BtnNoThank = &reward.NoThankButton->game_object();

    // Needs CoinUI, filled in above by AddPurse, as it is dereferenced here.
    reward.CoinFly = &AddCoinFly(coin.transform(), *reward.CoinUI);
    // Comes last, after the references used by the reward have been filled in.
    parts.Canvas->set_active(true);
}
