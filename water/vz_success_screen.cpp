/*
 * Runs the pop-up after a win: opening it shows and flies the level's coins, then one of two
 * buttons ends it. m_adPending covers the time between asking for a video and its answer, and
 * m_done marks the final choice; the click handlers do nothing while either is set, so a choice on
 * one button shuts out the other. A rewarded answer leads through a delayed GetGoldReward to the
 * bonus flight.
 */
#include "water/vz_success_screen.hpp"

#include "app/root/vessira.hpp"
#include "engine/audio/audio_source.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "water/game_pl.hpp"
#include "water/my_coin.hpp"
#include "water/water_settings.hpp"

using engine::Ref;

VZSuccessScreen::VZSuccessScreen() {
    // The invoke call in OnRewardAnswer names the method by this string, so the two must match.
    register_method("GetGoldReward", &VZSuccessScreen::GetGoldReward);
}

void VZSuccessScreen::awake() {
    if (Btn_RewardGold) {
        Btn_RewardGold->on_click.add_listener(*this, [this] { GetRewardGoldClick(); });
    }
    if (Btn_Next) {
        Btn_Next->on_click.add_listener(*this, [this] { OnClickNext(); });
    }
}

void VZSuccessScreen::visit_refs(engine::RefVisitor& visitor) {
    visitor(Btn_RewardGold);
    visitor(Btn_Next);
    visitor(Goldreward);
    visitor(Goldreward_btn);
}

void VZSuccessScreen::on_enable() {
    if (auto* jingle = get_component<engine::AudioSource>()) {
        jingle->set_enabled(Settings::Sound());
    }
    SetButtons(true);
    if (Btn_Next) {
        Btn_Next->game_object().set_active(true);
    }
    start_routine(StartCo());
}

engine::Routine VZSuccessScreen::StartCo() {
    // The purse may not exist yet when the pop-up opens; the routine looks again each frame before
    // touching it.
    while (MyCoin::Instance() == nullptr) {
        co_await engine::next_frame();
    }
    MyCoin& coin = *MyCoin::Instance();
    coin.Goldreward = Goldreward;
    coin.Goldreward_btn = Goldreward_btn;
    coin.GetRewardGold();
    coin.ShowTexGold(coin.gold);
    coin.AnimaGold(coin.gold, false);
}

void VZSuccessScreen::SetButtons(bool interactable) {
    if (Btn_RewardGold) {
        Btn_RewardGold->set_interactable(interactable);
    }
    if (Btn_Next) {
        Btn_Next->set_interactable(interactable);
    }
}

void VZSuccessScreen::GetRewardGoldClick() {
    // One request at a time: a second answer must not pay the bonus twice.
    if (m_adPending || m_done) {
        return;
    }
    if (GamePl* game = GamePl::Instance()) {
        game->PlayClick();
    }
    const int level = Vessira::LevelNum();
    Tracks::clickWater_CompleteGoldAd(level);
    Ads* ads = Ads::Instance();
    if (ads != nullptr) {
        // Set before the call, because OnRewardAnswer drops an answer that finds no request
        // pending, even one given during the call itself.
        m_adPending = true;
        SetButtons(false);
        ads->ShowRewardedVideo(
            [self = Ref<VZSuccessScreen>(this)](bool isShowSucc, bool isRewarded,
                                                Advertiser /*ad*/) {
                // An answer that arrives when the Ref no longer yields a screen is ignored.
                if (VZSuccessScreen* screen = self.get()) {
                    screen->OnRewardAnswer(isShowSucc && isRewarded);
                }
            },
            AdPlacement::Reward_VZ, "VZ_Succ", true);
    }
    GameTrack::Water_Complete_Click_RewardedAD(level);
    GameTrack::Click_CompleteRewAd_WaterRewAd();
}

void VZSuccessScreen::OnRewardAnswer(bool rewarded) {
    if (!m_adPending) {
        return;
    }
    m_adPending = false;
    // A video that was not shown or not rewarded leaves m_done unset, so both buttons work again
    // and the player may retry or go on.
    if (!rewarded) {
        SetButtons(true);
        return;
    }
    m_done = true;
    SetButtons(false);
    if (MyCoin* coin = MyCoin::Instance()) {
        coin->GetRewardGold();
        coin->ShowTexGold(coin->Goldre);
    }
    invoke("GetGoldReward", kBonusDelay);
    GameTrack::Show_WaterRewAd_CompleteRewAd();
}

void VZSuccessScreen::GetGoldReward() {
    if (MyCoin* coin = MyCoin::Instance()) {
        coin->AnimaGold(coin->Goldre, true);
    }
}

void VZSuccessScreen::OnClickNext() {
    if (m_done || m_adPending) {
        return;
    }
    m_done = true;
    SetButtons(false);
    const int level = Vessira::LevelNum();
    Tracks::clickWater_CompleteNext(level);
    GameTrack::Water_Complete_Click_Next(level);
    if (GamePl* game = GamePl::Instance()) {
        game->NextLevel();
    }
}
