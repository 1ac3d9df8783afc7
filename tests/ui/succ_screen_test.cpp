/*
 * Plays levels through to the success screen and checks what it shows and how its coins reach the
 * purse. The fixture lets the built-in player win a level, waits for the continue button and taps
 * continue or the video; the coins then fly to the counter and the screen closes. Purse, tokens
 * and ads are shared state outside the screen, so tests note the purse before a tap and compare
 * the difference. The last tests run the coin flight on its own, without a success screen.
 */
#include <set>

#include <gtest/gtest.h>

#include "puzzle/fridge_app.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"
#include "ui/coin_fly.hpp"
#include "ui/coin_widgets.hpp"
#include "ui/reward_pointer.hpp"
#include "ui/succ_screen.hpp"
#include "ui/ui_widgets.hpp"

namespace {

// Valid only while a success screen is open; tests that outlive the screen ask
// SuccScreen::Instance() for null instead.
SuccScreen& Screen() {
    return *SuccScreen::Instance();
}

// Reads the purse value itself, not the text of a counter, so it shows what has been credited so
// far.
int Coins() {
    return Kelvadon::Coins().Value();
}

// Checks for null first, so it can be polled while no screen exists.
bool ContinueShown() {
    const SuccScreen* screen = SuccScreen::Instance();
    return screen && screen->BtnContinue->game_object().active_in_hierarchy();
}

// The fridge mode on a fresh store (or `store`), one level won by the built-in player through
// the pointer, its success screen open.
class SuccScreenPlay : public ::testing::Test {
  protected:
    // Both pointers default to null, so tests on the plain fixture need no setup, while derived
    // fixtures pass in their own store and remote values.
    explicit SuccScreenPlay(engine::MemoryStore* store = nullptr,
                            const nlohmann::json* remote = nullptr)
        : app(store, remote) {}

    // Wins one level and stops with the success screen open: with ClickNext off the player does
    // not press on to the next level. The limit is 7200 steps, two minutes of play, and an empty
    // Failure() means the level was really won.
    void Win() {
        FridgeAutoplay& player = StartFridgeAutoplay(app.host().world(), 1);
        player.ClickNext = false;
        ASSERT_TRUE(app.host().step_until([&] { return player.Finished(); }, 60 * 120));
        ASSERT_EQ(player.Failure(), "");
        ASSERT_NE(SuccScreen::Instance(), nullptr);
    }
    void WaitContinue() { ASSERT_TRUE(app.host().step_until(ContinueShown, 60 * 10)); }
    // A tap that the button itself takes.
    void Tap(engine::ui::Button& button) {
        // `on_target` tells whether the button itself took the tap, and `reached` names what took
        // it otherwise. Tests call host().click directly where a tap is allowed to be blocked.
        const auto result = app.host().click(button.game_object());
        EXPECT_TRUE(result.on_target) << button.game_object().name() << " under " << result.reached;
    }
    bool WaitGone() {
        return app.host().step_until([] { return SuccScreen::Instance() == nullptr; }, 60 * 10);
    }

    FridgeApp app;
};

TEST_F(SuccScreenPlay, AFullWinShowsThreeStarsAndContinuePaysItsCoinsPieceByPiece) {
    Win();
    SuccScreen& screen = Screen();
    EXPECT_EQ(screen.LevelText->text(), "1");
    EXPECT_TRUE(screen.LevelTextObject->active_self());
    EXPECT_FALSE(screen.BonusLevelTextObject->active_self());
    // The coin reward turning active marks the end of the opening, so the progress, star and coin
    // checks wait for it. The frame noted here is the start of the 2 s, 120 frames, before
    // continue may appear.
    ASSERT_TRUE(
        app.host().step_until([&] { return screen.CoinReardAnimator->active_self(); }, 60 * 10));
    const std::int64_t shownAt = app.host().world().time().frame;
    EXPECT_EQ(screen.ProgressText->text(), "100%");
    EXPECT_FLOAT_EQ(screen.ProgressBar->fill_amount(), 1.0f);
    for (const auto& fx : screen.StarFxArray) {
        EXPECT_TRUE(fx->active_self());
    }
    // Compared exactly, with the space in front of the plus; the multiplied amount on the video
    // button has none.
    EXPECT_EQ(screen.CointText->text(), " +30");
    // Without the capsule shop there is no token and no token counter.
    EXPECT_FALSE(screen.game_object()
                     .get_components_in_children<TokenUI>(true)[0]
                     ->game_object()
                     .active_self());
    WaitContinue();
    EXPECT_GE(app.host().world().time().frame - shownAt, 120) << "continue came before 2 s";

    const int before = Coins();
    Tap(*screen.BtnContinue);
    std::set<int> seen;
    // This text belongs to the screen and goes with it. The lambda below therefore returns before
    // touching it once the screen is gone, and counterAtFull keeps a copy for the check
    // afterwards.
    const engine::ui::Text& counter = *screen.FlyCoins->CoinUi->NumText;
    std::string counterAtFull;
    ASSERT_TRUE(app.host().step_until(
        [&] {
            if (SuccScreen::Instance() == nullptr) {
                return true;
            }
            // Collects the distinct purse values step by step. A payment in one jump would leave
            // at most two, the amounts before and after; more than three means that values in
            // between were seen as well.
            seen.insert(Coins());
            if (Coins() == before + 30 && counterAtFull.empty()) {
                counterAtFull = counter.text();
            }
            return false;
        },
        60 * 10));
    EXPECT_EQ(Coins(), before + 30);
    EXPECT_GT(seen.size(), 3u) << "the purse rose at once, not coin by coin";
    EXPECT_EQ(counterAtFull, std::to_string(before + 30));
    // Level 1 never offers the grocery shop.
    EXPECT_EQ(app.host().log().count("grocery shop pop-up not built"), 0u);
    ASSERT_TRUE(app.WaitReady());
    EXPECT_EQ(app.levels().LevelData->id, "level_002");
    // The HUD's purse follows.
    EXPECT_EQ(app.hud().CoinUi->get_component<CoinUI>()->NumText->text(),
              std::to_string(before + 30));
}

TEST_F(SuccScreenPlay, TapsWhileTheVideoAnswerIsPendingPayTheMultipliedCoinsOnce) {
    // The video is made ready before the level is played, so the video button can be tapped as
    // soon as the screen offers it.
    ASSERT_TRUE(app.host().step_until(
        [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Reward_QLM); }, 60 * 20));
    Win();
    WaitContinue();
    SuccScreen& screen = Screen();
    const int before = Coins();
    Tap(*screen.BtnVideo);
    ASSERT_TRUE(screen.AnswerPending());
    // The pointer stopped where it was: its zone is the multiplier paid.
    EXPECT_FALSE(screen.PointerAni->enabled());
    // Read while the answer is pending, when the pointer has stopped and the multiplier no longer
    // moves. In zone 1, for instance, the multiplier is 3 and the amount 30 * 3 = 90. At least 2
    // is required, because 1 would mean that the pointer stood in no zone.
    const int expected = screen.GetRewardCoin();
    EXPECT_EQ(expected, 30 * screen.Multiplier());
    EXPECT_GE(screen.Multiplier(), 2);
    EXPECT_EQ(screen.RewardCointText->text(), "+" + std::to_string(expected));
    // None of these taps may start a second payment or a second video, whether or not a button is
    // reached.
    app.host().click(screen.BtnVideo->game_object());
    app.host().click(screen.BtnContinue->game_object());
    app.host().click(screen.BtnVideo->game_object());
    ASSERT_TRUE(app.host().step_until([&] { return !screen.AnswerPending(); }, 60 * 10));
    EXPECT_TRUE(screen.WatchedVideo());
    // Once the video has paid, both buttons stay locked until the screen closes, so continue
    // cannot add the plain 30 on top.
    EXPECT_FALSE(screen.BtnVideo->is_interactable());
    EXPECT_FALSE(screen.BtnContinue->is_interactable());
    for (const auto& part : screen.PointerObjects) {
        EXPECT_FALSE(part->active_self());
    }
    ASSERT_TRUE(WaitGone());
    EXPECT_EQ(Coins(), before + expected);
    EXPECT_EQ(Ads::Instance()->LastRewardVideoLevel, 1);
    ASSERT_TRUE(app.WaitReady());
    // Compared again once the next level is ready, so a late second credit would show up too.
    EXPECT_EQ(Coins(), before + expected);
}

TEST_F(SuccScreenPlay, AnUnrewardedVideoPaysNothingAndContinueStillPaysThePlainCoins) {
    AdsStandInSettings settings = MediationSdk::Get().Settings();
    settings.reward = 0.0;
    MediationSdk::Get().Configure(settings);
    ASSERT_TRUE(app.host().step_until(
        [] { return Ads::Instance()->IsRewardedVideoReady(AdPlacement::Reward_QLM); }, 60 * 20));
    Win();
    WaitContinue();
    SuccScreen& screen = Screen();
    const int before = Coins();
    Tap(*screen.BtnVideo);
    ASSERT_TRUE(app.host().step_until([&] { return !screen.AnswerPending(); }, 60 * 10));
    // One more second, so that a wrongly started coin flight would have changed the purse before
    // the comparison.
    app.host().step(60);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(screen.WatchedVideo());
    // The level is recorded because the video was shown, even though it paid nothing.
    EXPECT_EQ(Ads::Instance()->LastRewardVideoLevel, 1);
    // Continue must take taps again after the refused video, and it pays the plain 30, not the
    // multiplied amount.
    Tap(*screen.BtnContinue);
    ASSERT_TRUE(WaitGone());
    EXPECT_EQ(Coins(), before + 30);
}

TEST_F(SuccScreenPlay, CoinsStillInTheAirWhenTheScreenGoesReachThePurse) {
    Win();
    WaitContinue();
    const int before = Coins();
    Tap(*Screen().BtnContinue);
    // Past the pop-up of the pictures: some coins have landed, some are flying.
    ASSERT_TRUE(app.host().step_until([&] { return Coins() > before; }, 60 * 5));
    ASSERT_LT(Coins(), before + 30);
    // Switching to the hall closes the screen in the middle of the flight. The coins still in the
    // air are credited within two steps instead of being lost with their pictures.
    app.ui().ShowHallUI();
    app.host().step(2);
    EXPECT_EQ(SuccScreen::Instance(), nullptr);
    EXPECT_EQ(Coins(), before + 30);
}

// A store that opens the fridge mode at `level`, with remote values laid over the defaults;
// made before the app that opens on it.
struct OpeningAt {
    // `values` becomes the remote switches; left out, it is an empty object and no switch is set.
    explicit OpeningAt(int level, nlohmann::json values = nlohmann::json::object())
        : remote{{"game_analytics", {{"ready_after", 0}, {"values", std::move(values)}}}} {
        store.set_int("Kelvadon_LevelNum", level);
    }
    engine::MemoryStore store;
    nlohmann::json remote;
};

// Level 3: the first level of interstitials between levels.
class SuccScreenAtLevelThree : private OpeningAt, public SuccScreenPlay {
  protected:
    // Base classes are built in the order they are declared, so OpeningAt has to stand before
    // SuccScreenPlay: only then do &store and &remote point to finished objects when the app opens
    // on them. Destruction runs the other way, so both also outlive the app.
    SuccScreenAtLevelThree() : OpeningAt(3), SuccScreenPlay(&store, &remote) {}
};

TEST_F(SuccScreenAtLevelThree, ContinueShowsAnInterstitialAndPaysOnceWhateverIsTappedMeanwhile) {
    ASSERT_TRUE(app.host().step_until([] { return Ads::Instance()->IsInited(); }, 60 * 20));
    Win();
    WaitContinue();
    SuccScreen& screen = Screen();
    const int before = Coins();
    // Makes sure an interstitial is really due; without one, continue would pay straight away and
    // the taps below would test nothing.
    ASSERT_TRUE(Ads::Instance()->CanPlayInterstitial(3));
    Tap(*screen.BtnContinue);
    ASSERT_TRUE(screen.AnswerPending());
    // Tapped while the interstitial's answer is pending: the first must not pay a second time, the
    // second must not ask for a video.
    app.host().click(screen.BtnContinue->game_object());
    app.host().click(screen.BtnVideo->game_object());
    ASSERT_TRUE(WaitGone());
    EXPECT_EQ(Coins(), before + 30);
    EXPECT_EQ(Ads::Instance()->LastInterstitialLevel(), 3);
    EXPECT_NE(Ads::Instance()->LastRewardVideoLevel, 3) << "the video was requested";
    // Level 3 has a grocery offer: the road goes through the shop on to level 4.
    app.host().step();
    EXPECT_EQ(app.host().log().count("Level 3 GroceryShop"), 1u);
    app.NextFromGroceryShop();
    EXPECT_EQ(app.levels().LevelData->id, "level_004");
}

// The capsule shop switched on, at level 4, the first level of tokens.
class SuccScreenToken : private OpeningAt, public SuccScreenPlay {
  protected:
    // nlohmann::json reads a braced list of key and value pairs as an object, so this is one
    // object with the single switch "gashapon".
    SuccScreenToken() : OpeningAt(4, {{"gashapon", "1"}}), SuccScreenPlay(&store, &remote) {}
};

TEST_F(SuccScreenToken, AllStarsWithTheCapsuleShopOnAwardOneToken) {
    Win();
    WaitContinue();
    // The fresh store holds no tokens, so the win alone makes it 1. It also raises the flag for a
    // new token, which the capsule button's red dot needs besides the count.
    EXPECT_EQ(Kelvadon::Tokens().Value(), 1);
    EXPECT_TRUE(Kelvadon::HasNewGashaponToken().Value());
    TokenUI* counter = Screen().game_object().get_components_in_children<TokenUI>(true)[0];
    EXPECT_TRUE(counter->game_object().active_self());
    EXPECT_EQ(counter->NumText->text(), "1");
}

TEST_F(SuccScreenPlay, ABonusLevelPaysItsOwnRewardsAndNamesItself) {
    // The stored level number and the level opened are set to the same 5; the `true` opens it as a
    // bonus level.
    Kelvadon::SetLevelNum(5);
    app.Play(5, true);
    Win();
    WaitContinue();
    EXPECT_TRUE(Screen().BonusLevelTextObject->active_self());
    EXPECT_FALSE(Screen().LevelTextObject->active_self());
    // 60 is the bonus reward for all stars; a normal level would give 30.
    EXPECT_EQ(Screen().GetCoin(), 60);
}

// A coin fly alone, with `pictures` coin pictures, flying to a counter.
struct LoneCoinFly {
    // Builds just what a flight needs: a holder with the coin pictures as its children and a
    // counter as the target. With zero pictures the holder stays empty, a case tested below.
    explicit LoneCoinFly(FridgeApp& app, int pictures) {
        engine::GameObject& root = ui_widgets::Node("Fly", app.ui().Popup.get(), {10.0f, 10.0f});
        engine::GameObject& holder = ui_widgets::Node("Coins", &root.transform(), {10.0f, 10.0f});
        for (int i = 0; i < pictures; ++i) {
            engine::GameObject& picture =
                ui_widgets::Node("Coin", &holder.transform(), {40.0f, 40.0f});
            ui_widgets::AddImage(picture, engine::ui::Color(1.0f));
        }
        engine::GameObject& purse = ui_widgets::Node("Purse", app.ui().Popup.get(), {240.0f, 64.0f},
                                                     {0.5f, 1.0f}, {0.0f, -60.0f});
        CoinUI& counter = purse.add_component<CoinUI>();
        LayOutCounter(counter, engine::ui::Color(1.0f), "$");
        fly = &root.add_component<CoinFly>();
        fly->FlyCoinsAnim = &holder;
        fly->CoinUi = &counter;
        // Called by hand after the holder and the counter are set, since the component is added
        // before it has either of them.
        fly->awake();
        // The listener keeps `this`, so the object must stay where it is, uncopied, while its
        // flight can still end.
        fly->onCoinFlyEnd.add_listener([this] { ++ends; });
    }
    CoinFly* fly = nullptr;
    int ends = 0;
};

TEST(CoinFlight, EveryFlightEndsAndCreditsItsWholeAmount) {
    FridgeApp app;
    struct Case {
        int pictures;
        int coins;
    };
    // The amounts cover the uneven splits: no coins at all, fewer coins than pictures, and 37 over
    // 8 pictures, which is 4 each with 5 left over. Without pictures the 25 must still be paid and
    // the end still be reported.
    for (const Case c : {Case{8, 0}, Case{8, 1}, Case{8, 37}, Case{0, 25}}) {
        LoneCoinFly lone(app, c.pictures);
        // Taken anew for each case, because all cases share one app and the purse keeps growing.
        const int before = Coins();
        lone.fly->FlyCoin(c.coins);
        app.host().step(60 * 3);
        EXPECT_EQ(lone.ends, 1) << c.pictures << " pictures, " << c.coins << " coins";
        EXPECT_EQ(Coins(), before + c.coins) << c.pictures << " pictures, " << c.coins << " coins";
    }
}

TEST(CoinFlight, ANewFlightStillPaysTheOneItCutShort) {
    FridgeApp app;
    LoneCoinFly lone(app, 8);
    const int before = Coins();
    lone.fly->FlyCoin(40);
    // Some pictures have landed, some are in the air.
    ASSERT_TRUE(app.host().step_until([&] { return Coins() > before; }, 60 * 2));
    ASSERT_LT(Coins(), before + 40);
    // Starting over in mid-flight must not drop what the first flight still owes: 40 + 10 gives 50
    // in total. The end is reported once, for the second flight; the one cut short reports none.
    lone.fly->FlyCoin(10);
    app.host().step(60 * 3);
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(lone.ends, 1);
}

TEST(CoinFlight, APurseNearTheLimitStopsThere) {
    FridgeApp app;
    // Only 5 of the 40 coins fit below the largest int. The purse has to stop at that limit, as
    // going past it would overflow, and the flight must still report its end.
    Kelvadon::Coins().SetValue(std::numeric_limits<int>::max() - 5);
    LoneCoinFly lone(app, 8);
    lone.fly->FlyCoin(40);
    app.host().step(60 * 3);
    EXPECT_EQ(lone.ends, 1);
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
}

}  // namespace
