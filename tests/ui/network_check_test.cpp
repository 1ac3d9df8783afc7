/*
 * Switches the platform's reachability on and off and follows the offline overlay of a running
 * game through time. The fixture finds the check component once, and the tests then step the clock
 * to just before and just after each delay. They read three things that change at different
 * moments: whether the overlay counts as shown, its view, and the touch mask that outlasts it.
 * Owning no-ads turns the whole check off, whether it was bought before the start or while the
 * overlay shows.
 */
#include "ui/network_check.hpp"

#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/platform/platform.hpp"
#include "puzzle/fridge_app.hpp"

namespace {

using engine::platform::NetworkReachability;

TEST(NetworkReachabilityAnswers, CarrierAndLocalNetworkAreOnlineAndAnUnknownAnswerIsNeither) {
    EXPECT_EQ(IsOnline(NetworkReachability::NotReachable), false);
    EXPECT_EQ(IsOnline(NetworkReachability::ViaCarrier), true);
    EXPECT_EQ(IsOnline(NetworkReachability::ViaLocalArea), true);
    // The value 7 is none of the three answers above, so the result is empty and not a guess of
    // true or false.
    EXPECT_EQ(IsOnline(static_cast<NetworkReachability>(7)), std::nullopt);
}

class Offline : public ::testing::Test {
  protected:
    explicit Offline(bool noAds = false) {
        if (noAds) {
            // Written before the game is built, so the game starts with no-ads already owned.
            store.set_int("App_IsNoAds", 1);
        }
        game = std::make_unique<FridgeApp>(&store);
        check = game->host().world().find_object_of_type<NetworkCheck>(true);
        EXPECT_NE(check, nullptr);
    }
    engine::TestHost& host() { return game->host(); }
    static void SetOnline(bool online) {
        engine::platform::set_network_reachability(online ? NetworkReachability::ViaLocalArea
                                                          : NetworkReachability::NotReachable);
    }
    bool MaskOn() const { return check->TouckMask->enabled(); }

    engine::MemoryStore store;
    std::unique_ptr<FridgeApp> game;
    NetworkCheck* check = nullptr;
};

TEST_F(Offline, ShowsAfterHalfASecondAndBackOnlineHidesAtOnce) {
    SetOnline(false);
    // 0.4 s is short of the half second, and 0.2 s more makes 0.6 s, past it. The margins keep the
    // test from depending on the exact step.
    host().step_seconds(0.4);
    EXPECT_FALSE(check->IsShown());
    EXPECT_FALSE(MaskOn());
    host().step_seconds(0.2);
    EXPECT_TRUE(check->IsShown());
    EXPECT_TRUE(MaskOn());
    EXPECT_TRUE(check->View->active_self());
    EXPECT_TRUE(check->Ani->get_bool("open"));
    // The game below takes no touch while the overlay shows.
    EXPECT_FALSE(host().click(game->hud().BtnSetting->game_object()).on_target);

    SetOnline(true);
    host().step();
    EXPECT_FALSE(check->IsShown());
    EXPECT_FALSE(check->View->active_self());
    EXPECT_FALSE(check->Ani->get_bool("open"));
    // The mask stays through the close animation (0.25 s) and 0.3 s more.
    host().step_seconds(0.5);
    EXPECT_TRUE(MaskOn());
    host().step_seconds(0.1);
    EXPECT_FALSE(MaskOn());
    EXPECT_TRUE(host().click(game->hud().BtnSetting->game_object()).on_target);
}

TEST_F(Offline, TryAgainHidesTheOverlayWhichComesBackWhileStillOffline) {
    SetOnline(false);
    host().step_seconds(0.6);
    ASSERT_TRUE(check->IsShown());
    EXPECT_TRUE(host().click(check->TryAgainButton->game_object()).on_target);
    EXPECT_FALSE(check->IsShown());
    // The wait starts afresh with the tap: nothing at 0.4 s, shown again at 0.6 s.
    host().step_seconds(0.4);
    EXPECT_FALSE(check->IsShown());
    host().step_seconds(0.2);
    EXPECT_TRUE(check->IsShown());
}

TEST_F(Offline, AMaskReleaseLeavesTheMaskOfAnOverlayShownAgainMeanwhile) {
    // A shorter wait lets the overlay return before the old mask release is due.
    check->TimeToShow = 0.1f;
    SetOnline(false);
    host().step_seconds(0.2);
    SetOnline(true);
    host().step_seconds(0.3);  // the close animation has ended: the release waits 0.3 s
    SetOnline(false);
    // Counted from going online, the release is due at 0.55 s, and the overlay is back by 0.3 +
    // 0.15 = 0.45 s. The further second runs past the release, which must then leave the mask on.
    host().step_seconds(0.15);
    ASSERT_TRUE(check->IsShown());
    host().step_seconds(1.0);
    EXPECT_TRUE(MaskOn());
}

class OfflineWithoutAds : public Offline {
  protected:
    OfflineWithoutAds() : Offline(true) {}
};

TEST_F(OfflineWithoutAds, TheOverlayNeverShowsAndTheCheckIsOff) {
    SetOnline(false);
    host().step_seconds(2.0);
    EXPECT_FALSE(check->IsShown());
    EXPECT_FALSE(check->game_object().active_self());
}

TEST_F(Offline, BuyingNoAdsWhileItShowsClosesItForGood) {
    SetOnline(false);
    host().step_seconds(0.6);
    ASSERT_TRUE(check->IsShown());
    SGame::User().IsNoAds.SetValue(true);
    // Read with no step in between, so the purchase itself has to close the overlay.
    EXPECT_FALSE(check->IsShown());
    EXPECT_FALSE(check->game_object().active_self());
    host().step_seconds(2.0);
    EXPECT_FALSE(check->IsShown());
    EXPECT_TRUE(host().click(game->hud().BtnSetting->game_object()).on_target);
}

}  // namespace
