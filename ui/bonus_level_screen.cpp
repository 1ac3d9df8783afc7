/*
 * Offers a bonus level in return for a rewarded video. BuildTemplate assembles the pop-up with its
 * decline button hidden, awake wires the two clicks and records the current level, and start
 * schedules the moment the decline button appears. A click on the video button holds m_waiting up
 * until the ad callback answers, and both click handlers check that flag first. A video that was
 * shown and rewarded closes the screen and passes control to GamePlay::LoadBonusLevel.
 */
#include "ui/bonus_level_screen.hpp"

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/ui_widgets.hpp"

namespace {

int CurrentLevel() {
    return SGame::CurrentLevelOrFirst();
}

// The four bonus places have a click event each; other levels none.
void SendBonusPlayClick(int level) {
    switch (level) {
        case 4:
            GAWrapper::DE_ClickBonusPlay4();
            break;
        case 9:
            GAWrapper::DE_ClickBonusPlay9();
            break;
        case 14:
            GAWrapper::DE_ClickBonusPlay14();
            break;
        case 19:
            GAWrapper::DE_ClickBonusPlay19();
            break;
        default:
            break;
    }
}

}  // namespace

void BonusLevelScreen::awake() {
    // start reaches ShowNoThank through invoke by this string, so the two spellings must match.
    register_method("ShowNoThank", &BonusLevelScreen::ShowNoThank);
    if (Kelvadon::Instance() && SGame::Instance()) {
        Kelvadon::LastBonusLevel().SetValue(SGame::CurrentLevel());
    }
    if (VideoButton) {
        VideoButton->on_click.add_listener(*this, [this] { OnClickVideo(); });
    }
    if (NoThankButton) {
        NoThankButton->on_click.add_listener(*this, [this] { OnClickNoThank(); });
    }
}

void BonusLevelScreen::start() {
    UIScreen::start();
    invoke("ShowNoThank", NoThankDelay);
}

void BonusLevelScreen::ShowNoThank() {
    if (BtnNoThank) {
        BtnNoThank->set_active(true);
    }
}

void BonusLevelScreen::OnClickVideo() {
    if (m_waiting) {
        return;
    }
    // Read once and captured by the callback, so the ad is booked on the level that was clicked
    // even if the current level changes meanwhile.
    const int level = CurrentLevel();
    SendBonusPlayClick(level);
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        return;
    }
    // Raised before the request because the callback clears it: if the answer came inside the
    // call, raising it afterwards would leave both buttons blocked.
    m_waiting = true;
    // The answer can come after the screen is gone; the reference then tests false and the
    // callback returns without touching it.
    engine::Ref<BonusLevelScreen> self(this);
    ads->ShowRewardedVideo(
        [self, level](bool isShowSucc, bool isRewarded, Advertiser /*ad*/) {
            if (!self) {
                return;
            }
            self->m_waiting = false;
            if (!isShowSucc || !isRewarded) {
                return;
            }
            if (Ads* answered = Ads::Instance()) {
                answered->PlayedInterstitialAds(level);
            }
            self->Close();
            if (GamePlay* play = GamePlay::Instance()) {
                play->LoadBonusLevel();
            }
        },
        AdPlacement::Reward_QLM, "BonusLevel", true);
}

void BonusLevelScreen::OnClickNoThank() {
    if (!m_waiting) {
        Close();
    }
}

engine::GameObject& BonusLevelScreen::BuildTemplate() {
    const ui_widgets::PopupParts parts =
        ui_widgets::PopupTemplate("BonusLevelScreen", "Bonus level!");
    BonusLevelScreen& screen = parts.Root->add_component<BonusLevelScreen>();
    engine::GameObject& note =
        ui_widgets::Node("Note", parts.Panel, {500.0f, 120.0f}, {0.5f, 0.5f}, {0.0f, 40.0f});
    ui_widgets::AddText(note, "Watch a video to play\na bonus level", 30,
                        engine::ui::Color(0.15f, 0.17f, 0.25f, 1.0f));
    screen.VideoButton =
        &ui_widgets::PanelButton(*parts.Panel, "VideoButton", "Play (video)", {0.0f, -90.0f});
    ui_widgets::RectOf(screen.VideoButton->game_object()).set_size_delta({400.0f, 96.0f});
    screen.NoThankButton =
        &ui_widgets::PanelButton(*parts.Panel, "Close", "No thanks", {0.0f, -200.0f});
    screen.BtnNoThank = &screen.NoThankButton->game_object();
    // Shown a moment after the offer opens.
    screen.BtnNoThank->set_active(false);
    return *parts.Root;
}
