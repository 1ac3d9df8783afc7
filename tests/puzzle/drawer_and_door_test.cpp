/*
 * Checks when a drawer opening is preceded by an interstitial, how the fridge door swings, and how
 * drawers slide, open and unlock after a video. The gate and angle tests pass plain values to
 * functions and compare the answers. The door, movement and ad tests run the whole game through
 * FridgeApp, tapping where a player would and stepping frames until the state changes. There the
 * order matters: the door has to be open and a basket selected before a tap reaches a drawer, and
 * the ad tests first wait until Ads is initialised.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "fridge_app.hpp"
#include "puzzle/rules/drawer_gate.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "services/ads/ads.hpp"

namespace {

// GlobalOpenCount holds the openings made before the one being judged, so 0 stands for the first
// opening and 1 for the second.
TEST(DrawerGate, InterstitialsComeOnTheSecondOpeningAndThenAfterTheInterval) {
    struct Case {
        const char* name;
        DrawerGate gate;
        bool due;
    };
    // The base level 5 lies above the start level 2, and zero seconds have passed since the last
    // interstitial. A case that is due with these values is therefore due in spite of the time.
    DrawerGate base;
    base.CurrentLevel = 5;
    base.StartLevel = 2;
    base.IntervalSeconds = 60;
    base.SecondsSinceLastInterstitial = 0.0;
    // Takes a copy of the base for each case, so a case differs from it only in the fields its
    // lambda sets.
    const auto with = [&](auto change) {
        DrawerGate gate = base;
        change(gate);
        return gate;
    };
    const Case cases[] = {
        {"first opening", with([](DrawerGate& g) { g.GlobalOpenCount = 0; }), false},
        {"second opening, whatever the time", with([](DrawerGate& g) { g.GlobalOpenCount = 1; }),
         true},
        {"second opening below the start level", with([](DrawerGate& g) {
             g.GlobalOpenCount = 1;
             g.CurrentLevel = 1;
         }),
         false},
        {"second opening of a drawer that had its chance", with([](DrawerGate& g) {
             g.GlobalOpenCount = 1;
             g.PlayedAd = true;
         }),
         false},
        {"clip rewards on offer", with([](DrawerGate& g) {
             g.GlobalOpenCount = 1;
             g.WillHaveClipReward = true;
         }),
         false},
        {"third opening at the interval", with([](DrawerGate& g) {
             g.GlobalOpenCount = 2;
             // The comparison is strict: 60.0 s against an interval of 60 is not due, while 60.001
             // s in the next case is.
             g.SecondsSinceLastInterstitial = 60.0;
         }),
         false},
        {"third opening past the interval", with([](DrawerGate& g) {
             g.GlobalOpenCount = 2;
             g.SecondsSinceLastInterstitial = 60.001;
         }),
         true},
        {"bonus level: 60 s, not the remote interval", with([](DrawerGate& g) {
             g.GlobalOpenCount = 3;
             // An interval of 200 would refuse 61 s, so this case passes only if a bonus level
             // ignores the field.
             g.IntervalSeconds = 200;
             g.IsBonusLevel = true;
             g.SecondsSinceLastInterstitial = 61.0;
         }),
         true},
        {"no interstitial seen yet", with([](DrawerGate& g) {
             g.GlobalOpenCount = 4;
             // Infinity exceeds every finite interval, so a player who has seen no interstitial is
             // never held back by the time.
             g.SecondsSinceLastInterstitial = std::numeric_limits<double>::infinity();
         }),
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawerInterstitialDue(c.gate), c.due) << c.name;
    }
}

// The angle is negated and wrapped by whole turns to within half a turn: 240 becomes -240 and then
// 120, while -200 becomes 200 and then -160.
TEST(FridgeDoor, TheFoldedAngleIsMeasuredTheWayTheDoorOpens) {
    EXPECT_FLOAT_EQ(FridgeConroller::FoldedAngle(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FridgeConroller::FoldedAngle(-120.0f), 120.0f);
    EXPECT_FLOAT_EQ(FridgeConroller::FoldedAngle(240.0f), 120.0f);
    EXPECT_FLOAT_EQ(FridgeConroller::FoldedAngle(-200.0f), -160.0f);
    EXPECT_FLOAT_EQ(FridgeConroller::FoldedAngle(90.0f), -90.0f);
}

TEST(FridgeDoor, ATapSwingsItOpenPastTheRevealAngleAndTheWinClosesIt) {
    FridgeApp app;
    FridgeConroller& door = *app.levels().Level->fridgeController;
    const float reveal = app.levels().Config().DoorOpenAngleShowItem;
    // A tap on a drawer behind the shut door opens the door, not the drawer.
    app.Tap(app.DrawerPoint());
    EXPECT_TRUE(door.isDoorOpened);
    EXPECT_EQ(app.levels().ActiveBox(), nullptr);
    bool revealedPastAngle = true;
    // Samples the swing frame by frame, because the end state alone would not show locks that
    // appeared too early. The loop also passes if they never appear, hence the separate LocksShown
    // check after it.
    while (app.host().world().system<engine::TweenSystem>().is_tweening(door.transform())) {
        // The folded angle is signed by direction, so its size is what gets compared with the
        // reveal angle.
        const float a =
            std::fabs(FridgeConroller::FoldedAngle(door.transform().local_euler_angles().y));
        if (door.LocksShown() && a <= reveal) {
            revealedPastAngle = false;
        }
        app.host().step();
    }
    EXPECT_TRUE(revealedPastAngle);
    EXPECT_TRUE(door.LocksShown());
    EXPECT_NEAR(FridgeConroller::FoldedAngle(door.transform().local_euler_angles().y),
                -app.levels().Config().DoorOpenAngle, 0.5f);
    // Another tap on it is not taken: it goes on to the drawer behind.
    app.SelectBasket();
    app.Tap(app.DrawerPoint());
    EXPECT_NE(app.levels().ActiveBox(), nullptr);

    engine::TweenHandle close = door.CloseDoor(0.0f);
    ASSERT_TRUE(app.host().step_until([&] { return !close.is_active(); }, 300));
    EXPECT_FALSE(door.LocksShown());
    EXPECT_TRUE(door.closeParticle->active_self());
    // Closing does not reset isDoorOpened, so the flag cannot be used to tell whether the door is
    // shut at the moment.
    EXPECT_TRUE(door.isDoorOpened);
}

TEST(Drawer, AZeroDistanceMoveStillArrives) {
    FridgeApp app;
    app.OpenDoor();
    app.SelectBasket();
    BoxController& drawer = *app.grid().BoxController;
    // With distance and duration both zero and the drawer already at its start, a progress
    // computed by division would be 0/0. The finite check below catches a NaN position, and the
    // wait for IsReady catches a move that never reports its end.
    drawer.MoveOutDistance = 0.0f;
    drawer.MoveOutDura = 0.0f;
    drawer.position = drawer.startPos;
    app.Tap(app.DrawerPoint());
    ASSERT_TRUE(drawer.IsBoxActive);
    EXPECT_TRUE(app.host().step_until([&] { return drawer.IsReady; }, 120));
    EXPECT_TRUE(std::isfinite(drawer.transform().position().x));
}

TEST(Drawer, TemplatesSlideOutForThreeTenthsOfASecondByDefault) {
    EXPECT_FLOAT_EQ(BoxTemplateData{}.MoveOutDura, 0.3f);
}

// Level 2, where drawer interstitials start; its second drawer opening asks for one.
class DrawerAdTest : public ::testing::Test {
  protected:
    // Opens and dismisses the first drawer, so that a tap on drawer 1 in a test is the second
    // opening, the one that asks for an interstitial.
    void SetUp() override {
        app = std::make_unique<FridgeApp>();
        ASSERT_TRUE(app->host().step_until([] { return Ads::Instance()->IsInited(); }, 60 * 20));
        // Level 5 has two drawers.
        app->Play(5);
        app->OpenDrawer(0);
        app->Click(*app->hud().BtnOk);
        ASSERT_TRUE(
            app->host().step_until([&] { return !app->grid(0).BoxController->IsMoving(); }, 200));
    }
    std::unique_ptr<FridgeApp> app;
};

TEST_F(DrawerAdTest, TheSecondOpeningShowsAnInterstitialAndOpensAfterIt) {
    BoxController& second = *app->grid(1).BoxController;
    app->Tap(app->DrawerPoint(1));
    // The tap only starts the ad. The drawer stays shut and then opens by itself when the ad ends,
    // without another tap.
    EXPECT_TRUE(BoxController::IsShowingAd());
    EXPECT_TRUE(app->levels().IsPlayingBoxAd);
    EXPECT_FALSE(second.IsBoxActive);
    ASSERT_TRUE(app->host().step_until([&] { return second.IsBoxActive; }, 60 * 30));
    EXPECT_FALSE(BoxController::IsShowingAd());
    EXPECT_TRUE(second.IsPlayedAd());
}

TEST_F(DrawerAdTest, AnAnswerThatFindsItsDrawerGoneStillLetsDrawersOpen) {
    app->Tap(app->DrawerPoint(1));
    ASSERT_TRUE(BoxController::IsShowingAd());
    // The level is rebuilt while the ad plays: the drawer that asked is gone.
    app->Play(5);
    // The showing state is asked of the class, not of a drawer, so it outlives the rebuilt level.
    // The ad's answer has to clear it even though the drawer that asked no longer exists.
    EXPECT_TRUE(BoxController::IsShowingAd());
    ASSERT_TRUE(app->host().step_until([] { return !BoxController::IsShowingAd(); }, 60 * 30));
    // The rebuilt level starts with new objects, so door and basket have to be set up again before
    // the tap.
    app->OpenDoor();
    app->SelectBasket();
    app->Tap(app->DrawerPoint(0));
    EXPECT_NE(app->levels().ActiveBox(), nullptr);
}

}  // namespace

namespace {

TEST(ChainedDrawer, ATapStartsItsVideoAndOnceWatchedItOpensByItself) {
    FridgeApp app;
    ASSERT_TRUE(app.host().step_until([] { return Ads::Instance()->IsInited(); }, 60 * 20));
    app.Play(20);  // its second drawer is chained behind a video
    BoxController& chained = *app.grid(1).BoxController;
    ASSERT_TRUE(chained.isRewardedVideoBox);
    ASSERT_TRUE(chained.IsLocked());
    app.OpenDoor();
    app.SelectBasket(app.CentralBasket());
    app.Tap(app.DrawerPoint(1));
    EXPECT_FALSE(chained.IsBoxActive);
    // A tap on a locked drawer goes to the video instead of opening it. Finishing the video both
    // removes the lock and opens the drawer.
    EXPECT_TRUE(Ads::Instance()->HasFullScreenRunningTask());
    ASSERT_TRUE(app.host().step_until([&] { return chained.IsBoxActive; }, 60 * 30));
    EXPECT_FALSE(chained.IsLocked());
    EXPECT_EQ(Ads::Instance()->LastRewardVideoLevel, 20);
    // The first opening of the level: no interstitial before it.
    EXPECT_TRUE(chained.IsPlayedAd());
}

}  // namespace
