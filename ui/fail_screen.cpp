/*
 * Runs the pop-up after a lost level, from the roll of its consolation to the one action that ends
 * it. start() rolls the coins, delays the restart button and begins the countdown. Each click and
 * the countdown's end must first win Choose(), so at most one of them acts. Revive and skip go
 * through ShowVideo(), which runs their reward or restarts the level; the plain restart and the
 * countdown go through Restart(), with an interstitial in between when one is allowed.
 * Advertisement answers look the play object up again, as it may be gone by then.
 */
#include "ui/fail_screen.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "app/audio/audio_manager.hpp"
#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "framework/core/saturating.hpp"
#include "puzzle/scene/game_play.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/event_catalogue.hpp"
#include "services/analytics/ga_wrapper.hpp"
#include "ui/ui_widgets.hpp"

std::pair<int, int> ConsolationRange(const std::vector<std::pair<int, int>>& list, int level) {
    if (list.empty()) {
        return {0, 0};
    }
    const int n = static_cast<int>(list.size());
    // The remainder keeps the sign of its left side, so n is added and the remainder taken again
    // to stay in 0..n-1. With three entries, level 5 gives (4 % 3 + 3) % 3 = 1 and level 0 gives
    // (-1 % 3 + 3) % 3 = 2.
    const int i = ((level - 1) % n + n) % n;
    return list[static_cast<std::size_t>(i)];
}

namespace {

int CurrentLevel() {
    return SGame::CurrentLevelOrFirst();
}

void ButtonSoundHook() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonSound();
    }
}

}  // namespace

void FailScreen::awake() {
    UISingletonScreen::awake();
    // start() schedules this method by name through invoke, so both strings have to match.
    register_method("ShowNoThank", &FailScreen::ShowNoThank);
    if (VideoButton) {
        VideoButton->on_click.add_listener(*this, [this] { OnClickVideoRevive(); });
    }
    if (SkipButton) {
        SkipButton->on_click.add_listener(*this, [this] { OnClickSkip(); });
    }
    if (NoThankButton) {
        NoThankButton->on_click.add_listener(*this, [this] { OnClickNoThanks(); });
    }
}

void FailScreen::start() {
    UISingletonScreen::start();
    auto [low, high] = ConsolationRange(CoinRewardList, CurrentLevel());
    // Both ends included; an upper end at the type's limit keeps the exclusive bound in range.
    high = std::clamp(high, low, std::numeric_limits<int>::max() - 1);
    // A range of (10, 20) becomes range(10, 21), so 20 can be rolled too; the (0, 0) of an empty
    // list becomes range(0, 1) and gives 0.
    m_coin = engine::Random::range(low, high + 1);
    if (CoinText) {
        CoinText->set_text(fmt::format("+{0}", m_coin));
    }
    invoke("ShowNoThank", NoThankDelay);
    engine::start_routine(*this, Countdown());
}

// Steps once a second. With 10 seconds the text runs from 10 down to 1 and the bar from 1.0 to
// 0.1, then the bar empties and the end is reported. A choice does not stop the routine; its end
// simply finds Choose() refusing. A duration below one second is cut to 0, which skips the loop
// and ends at once.
engine::Routine FailScreen::Countdown() {
    const int seconds = static_cast<int>(CountdownSeconds);
    for (int left = seconds; left > 0; --left) {
        if (CountdownText) {
            CountdownText->set_text(fmt::format("{0}", left));
        }
        if (CountdownProgress) {
            CountdownProgress->set_fill_amount(static_cast<float>(left) /
                                               static_cast<float>(seconds));
        }
        co_await engine::wait_seconds(1.0f);
    }
    if (CountdownProgress) {
        CountdownProgress->set_fill_amount(0.0f);
    }
    OnCountDownFinish();
}

void FailScreen::RestartLevel() {
    if (GamePlay* play = GamePlay::Instance()) {
        play->Restart();
    }
}

bool FailScreen::Choose() {
    if (m_break) {
        return false;
    }
    // Set before the caller pays, reports or shows anything, so an answer that arrives at once
    // already finds the choice taken. It is not cleared again: one screen takes one choice.
    m_break = true;
    if (TouchMask) {
        TouchMask->set_active(true);
    }
    return true;
}

void FailScreen::ShowNoThank() {
    if (BtnNoThank) {
        BtnNoThank->set_active(true);
    }
}

void FailScreen::OnClickVideoRevive() {
    if (!Choose()) {
        return;
    }
    ButtonSoundHook();
    // Captured by value, so the event sent on the reward names the level the player clicked on,
    // whatever is current when the answer arrives.
    const int level = CurrentLevel();
    GAWrapper::PE_VideoReviveClick(true, level);
    ShowVideo(AdPlacement::Revive, [level](GamePlay& play) {
        GAWrapper::PE_VideoRevive(level);
        play.Revive();
    });
}

void FailScreen::OnClickSkip() {
    if (!Choose()) {
        return;
    }
    ButtonSoundHook();
    GAWrapper::PE_FailScreen_Skip(CurrentLevel());
    ShowVideo(AdPlacement::SkipReward, [](GamePlay& play) {
        // Without the root object there is no level number to raise, so the same level starts
        // over.
        if (Kelvadon::Instance() == nullptr) {
            play.Restart();
            return;
        }
        Kelvadon::SetLevelNum(SaturatingAdd(Kelvadon::LevelNum(), 1));
        // The next numbered level, also when the lost one was a bonus level.
        play.NextLevel();
    });
}

// Ends in one of three ways: without an advertisement service the level restarts at once, a
// watched video runs onRewarded, and any other answer restarts the level. An answer that finds the
// screen or the play object gone is dropped.
void FailScreen::ShowVideo(AdPlacement placement, std::function<void(GamePlay&)> onRewarded) {
    Ads* ads = Ads::Instance();
    if (ads == nullptr) {
        RestartLevel();
        return;
    }
    // The answer may come after this screen is gone, so the callback tests this reference instead
    // of relying on `this`.
    engine::Ref<FailScreen> self(this);
    ads->ShowRewardedVideo(
        [self, onRewarded = std::move(onRewarded)](bool isShowSucc, bool isRewarded,
                                                   Advertiser /*ad*/) {
            GamePlay* play = GamePlay::Instance();
            if (!self || play == nullptr) {
                return;
            }
            // A video not watched to its end restarts the level.
            if (isShowSucc && isRewarded) {
                onRewarded(*play);
            } else {
                play->Restart();
            }
        },
        placement, "Fail", true);
}

void FailScreen::OnClickNoThanks() {
    if (!Choose()) {
        return;
    }
    ButtonSoundHook();
    const int level = CurrentLevel();
    GAWrapper::PE_VideoReviveClick(false, level);
    GAWrapper::PE_FailScreen_Restart(level);
    GAWrapper::PE_ClickRetryTimes(level);
    if (GamePlay* play = GamePlay::Instance(); play && play->IsLevelFirstFail) {
        GAWrapper::PE_ClickRetryPeople(level);
    }
    // The coins are paid only on this path and before the restart; the countdown restarts the
    // level without them. Choose() above keeps a second tap from paying again.
    if (Kelvadon::Instance()) {
        Kelvadon::Coins().SetValue(SaturatingAdd(Kelvadon::Coins().Value(), m_coin));
    }
    Restart(true);
}

void FailScreen::OnCountDownFinish() {
    if (!Choose()) {
        return;
    }
    Restart(true);
}

// Clears the score, then restarts at once or after an interstitial. In the second case the method
// returns early and the restart is left to the answer, so the level is not restarted twice.
void FailScreen::Restart(bool needAds) {
    const int level = CurrentLevel();
    GamePlay* play = GamePlay::Instance();
    if (play == nullptr) {
        return;
    }
    play->SetScore(0);
    Ads* ads = Ads::Instance();
    if (needAds && ads && ads->CanPlayInterstitial(level)) {
        engine::log::info("Play ads");
        engine::Ref<FailScreen> self(this);
        ads->ShowInterstitial(
            [self, level](bool isShowSucc, bool /*isRewarded*/, Advertiser /*ad*/) {
                // Only an advertisement that was shown is counted and reported. The restart below
                // follows a failed one too, or the player would be stuck on this screen with the
                // choice already used.
                if (isShowSucc) {
                    if (Ads* answered = Ads::Instance()) {
                        answered->PlayedInterstitialAds(level);
                    }
                    GAWrapper::PE_FailPageInterstitialOnClickRestart(level);
                }
                if (GamePlay* answeredPlay = GamePlay::Instance(); self && answeredPlay) {
                    answeredPlay->Restart();
                }
            },
            AdPlacement::Inter_QLM, "Fail");
        return;
    }
    play->Restart();
}

// A reference left unset here switches its part of the screen off without an error, since awake(),
// start() and the later steps test each one before use.
engine::GameObject& FailScreen::BuildTemplate() {
    using engine::ui::Color;
    using ui_widgets::Node;
    using ui_widgets::RectOf;
    const ui_widgets::PopupParts parts = ui_widgets::PopupTemplate("FailScreen", "Out of room");
    FailScreen& screen = parts.Root->add_component<FailScreen>();
    // The three ranges repeat: levels 1, 4 and 7 roll 10 to 20 coins, levels 2, 5 and 8 roll 15 to
    // 30, and levels 3, 6 and 9 roll 20 to 40.
    screen.CoinRewardList = {{10, 20}, {15, 30}, {20, 40}};
    engine::Transform& panel = *parts.Panel;
    RectOf(panel.game_object()).set_size_delta({600.0f, 820.0f});
    const Color ink(0.15f, 0.17f, 0.25f, 1.0f);

    engine::GameObject& coins =
        Node("CoinText", &panel, {520.0f, 90.0f}, {0.5f, 1.0f}, {0.0f, -170.0f});
    screen.CoinText = &ui_widgets::AddText(coins, "+0", 56, Color(0.85f, 0.6f, 0.1f, 1.0f));
    engine::GameObject& coinsNote =
        Node("CoinNote", &panel, {520.0f, 50.0f}, {0.5f, 1.0f}, {0.0f, -230.0f});
    ui_widgets::AddText(coinsNote, "coins for trying again", 26, ink);

    engine::GameObject& bar =
        Node("Countdown", &panel, {440.0f, 56.0f}, {0.5f, 1.0f}, {0.0f, -310.0f});
    ui_widgets::AddImage(bar, Color(0.82f, 0.82f, 0.8f, 1.0f));
    engine::GameObject& fill = ui_widgets::FullNode("CountdownProgress", &bar.transform());
    engine::ui::Image& fillImage = ui_widgets::AddImage(fill, Color(0.95f, 0.45f, 0.35f, 1.0f));
    fillImage.set_type(engine::ui::ImageType::Filled);
    fillImage.set_fill_method(engine::ui::FillMethod::Horizontal);
    screen.CountdownProgress = &fillImage;
    engine::GameObject& count = ui_widgets::FullNode("CountdownText", &bar.transform());
    screen.CountdownText = &ui_widgets::AddText(count, "", 34, ink);

    const auto wide = [&panel](const std::string& name, const std::string& label, float y) {
        engine::ui::Button& button = ui_widgets::PanelButton(panel, name, label, {0.0f, y});
        RectOf(button.game_object()).set_size_delta({440.0f, 100.0f});
        return &button;
    };
    screen.VideoButton = wide("VideoButton", "Revive (video)", -20.0f);
    screen.SkipButton = wide("SkipButton", "Skip level (video)", -145.0f);
    screen.NoThankButton = wide("BtnNoThank", "Restart", -290.0f);
    screen.NoThankButton->get_component<engine::ui::Image>()->set_color(
        Color(0.85f, 0.85f, 0.82f, 1.0f));
    screen.BtnNoThank = &screen.NoThankButton->game_object();
    // Shown a moment after the screen opens.
    screen.BtnNoThank->set_active(false);

    // The image is fully transparent, so the mask can take touches without changing the picture.
    // It stays off until Choose() turns it on.
    engine::GameObject& mask = ui_widgets::FullNode("TouchMask", &parts.Root->transform());
    ui_widgets::AddImage(mask, Color(0.0f, 0.0f, 0.0f, 0.0f), true);
    screen.TouchMask = &mask;
    mask.set_active(false);
    return *parts.Root;
}
