/*
 * Checks when the resume splash is shown, held back or loaded again as the app goes to the
 * background and returns. SplashWorld builds an ads host, adds a SplashAd and steps game time
 * until a splash is ready; LeaveAndReturn then pauses and resumes the world, and the outcome is
 * read from the SDK's call record and the host's log. The guard test sends a table of situations
 * down that path. The SplashStart tests drive AdsHost directly, since they look at the first
 * launch and the cold-start load. User data and SplashAd::Instance() are reached through static
 * accessors, so the tests build their world before touching them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads_host.hpp"
#include "services/ads/splash_ad.hpp"

namespace {

// The ad layer with the resume splash; the first splash has loaded.
struct SplashWorld {
    // Options must be complete when they are passed in, because the first load is asked for and
    // answered inside this constructor. Without the 1.5 s a return would find no splash ready, and
    // the tests that expect a show would fail.
    explicit SplashWorld(AdsHostOptions options = {}) : host(std::move(options)) {
        host.world().create_object("SplashAd").add_component<SplashAd>();
        host.StepSeconds(1.5);
    }
    // The player leaves the app and comes back.
    void LeaveAndReturn() {
        host.world().set_paused(true);
        host.world().set_paused(false);
    }
    std::size_t Shows() { return host.sdk().CallCount("splash.show"); }
    bool Logged(const std::string& text) { return host.app.host->log().contains(text); }

    AdsHost host;
};

struct GuardCase {
    const char* name;
    std::function<void(SplashWorld&)> before;  // then the player leaves and returns
    const char* line;                          // the deciding log line ("" for none)
    bool shown;
};

TEST(SplashGuard, EachGuardHoldsTheSplashBack) {
    // Closes 60 s after it is shown, so the rewarded video is still on screen when the player
    // returns 1 s later.
    AdShowStep slow;
    slow.close_after = 60.0;
    const std::vector<GuardCase> cases = {
        {"nothing in the way", [](SplashWorld&) {}, "[SplashAd] IsReady->Show", true},
        {"10 s after a splash closed",
         [](SplashWorld& w) {
             w.LeaveAndReturn();
             // Waits for the close itself, so the 10 s that follow count from there and not from
             // the show; the expected log line names exactly 10.0 seconds.
             w.host.app.host->step_until([] { return SplashAd::IsSplashAdClosed(); });
             w.host.StepSeconds(10.0);
         },
         "[SplashAd] SplashAd closed in 10.0 seconds", false},
        {"a rewarded video unanswered",
         [slow](SplashWorld& w) {
             // The script has to be in place before the show call, which then uses it in place of
             // an ad that closes by itself soon.
             w.host.sdk().Script(AdsHost::Id(AdPlacement::Reward_QLM, 0)).shows = {slow};
             w.host.ads().ShowRewardedVideo(nullptr, AdPlacement::Reward_QLM, "Coin", true);
             w.host.StepSeconds(1.0);
         },
         "[SplashAd] HasFullScreenRunningTask", false},
        {"2 s after an interstitial was answered",
         [](SplashWorld& w) {
             w.host.ads().ShowInterstitial(nullptr, AdPlacement::Inter_QLM, "Succ");
             w.host.StepSeconds(1.0 + 2.0);  // closed after 1 s
         },
         "[SplashAd] LastFullScreenAdCompleteTime", false},
        {"4 s after an interstitial was answered",
         [](SplashWorld& w) {
             w.host.ads().ShowInterstitial(nullptr, AdPlacement::Inter_QLM, "Succ");
             // One second until the interstitial closes, then 4 s of waiting. The twin case above
             // waits 2 s and is held back, so the limit lies between 2 and 4 s.
             w.host.StepSeconds(1.0 + 4.0);
         },
         "[SplashAd] IsReady->Show", true},
        {"a native window closed 1 s ago",
         [](SplashWorld& w) {
             SplashAd::Instance()->OnOpenNativeWindow();
             SplashAd::Instance()->OnCloseNativeWindow();
             // The log line reads 13.0 after a wait of 1.0 s, so closing a native window counts
             // like a splash closed 12 s earlier. By the same sum the 4 s case stands at 16, which
             // is enough to show.
             w.host.StepSeconds(1.0);
         },
         "[SplashAd] SplashAd closed in 13.0 seconds", false},
        {"a native window closed 4 s ago",
         [](SplashWorld& w) {
             SplashAd::Instance()->OnOpenNativeWindow();
             SplashAd::Instance()->OnCloseNativeWindow();
             w.host.StepSeconds(4.0);
         },
         "[SplashAd] IsReady->Show", true},
        {"a native window open", [](SplashWorld&) { SplashAd::Instance()->OnOpenNativeWindow(); },
         "", false},
        {"the first minutes of the first open",
         [](SplashWorld& w) {
             SplashAd::Instance()->IsFirstOpenApp = true;
             // The first open is stamped with the world's own clock, not the machine's, so no time
             // has passed since it when the player returns.
             SGame::User().FirstOpenDate.SetValue(
                 engine::to_local(w.host.world().wall_clock_utc()));
         },
         "[SplashAd] First open app in xxx seconds", false},
        {"back from the store review",
         [](SplashWorld&) { SGame::User().IsSpecialBackgound = true; }, "", false},
        {"the splash switch off", [](SplashWorld& w) { w.host.remote->splash = false; }, "", false},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case, so that a scripted ad, an open window or a log line of one case
        // can't decide the next.
        SplashWorld w;
        c.before(w);
        // Counted after the preparation because that may show a splash itself: in the 10 s case
        // the count is already 1 here and still 1 after the return, which gives the expected
        // difference of 0.
        const std::size_t shows = w.Shows();
        w.LeaveAndReturn();
        if (*c.line != '\0') {
            EXPECT_TRUE(w.Logged(c.line));
        }
        EXPECT_EQ(w.Shows() - shows, c.shown ? 1u : 0u);
    }
}

// The return itself uses up the flag: the first one clears it and shows nothing, the second finds
// it false and shows the splash.
TEST(SplashGuard, TheStoreReviewSkipsOneReturnOnly) {
    SplashWorld w;
    SGame::User().IsSpecialBackgound = true;
    w.LeaveAndReturn();
    EXPECT_FALSE(SGame::User().IsSpecialBackgound);
    EXPECT_EQ(w.Shows(), 0u);
    w.LeaveAndReturn();
    EXPECT_EQ(w.Shows(), 1u);
}

TEST(ResumeSplash, AShownSplashIsReportedAndTheNextOneLoaded) {
    SplashWorld w;
    w.LeaveAndReturn();
    w.host.Step(2);
    EXPECT_EQ(w.host.events->Count(AdsRoute::Revenue, "request_ad_splash"), 1);
    EXPECT_EQ(w.host.events->Count(AdsRoute::Revenue, "show_ad_splash"), 1);
    ASSERT_EQ(w.host.events->revenues.size(), 1u);
    EXPECT_EQ(w.host.events->revenues[0].ad_type, SolarAdType::Splash);
    // One load from the set-up and one that follows the show. The second is asked for while the
    // splash is still open, as the next check confirms.
    EXPECT_EQ(w.host.sdk().CallCount("splash.load"), 2u);
    EXPECT_FALSE(SplashAd::IsSplashAdClosed());
    w.host.StepSeconds(3.0);
    EXPECT_TRUE(SplashAd::IsSplashAdClosed());
}

TEST(ResumeSplash, GoingToTheBackgroundNeverShowsOrLoads) {
    SplashWorld w;
    // The set-up has already loaded once, so the test compares with this count instead of zero.
    // Only the pause half of LeaveAndReturn is run here.
    const std::size_t loads = w.host.sdk().CallCount("splash.load");
    w.host.world().set_paused(true);
    EXPECT_EQ(w.Shows(), 0u);
    EXPECT_EQ(w.host.sdk().CallCount("splash.load"), loads);
    EXPECT_TRUE(w.Logged("[SplashAd] OnApplicationPause:True"));
}

TEST(ResumeSplash, ANoAdsUserGetsTheFirstLineOnly) {
    SplashWorld w;
    SGame::User().IsNoAds.SetValue(true);
    // Compares the number of SDK calls of every kind, so a readiness query or a load on the return
    // would fail the test as much as a show.
    const std::size_t calls = w.host.sdk().Calls().size();
    w.LeaveAndReturn();
    EXPECT_EQ(w.host.app.host->log().count("[SplashAd]"), 2u);  // going, and coming back
    EXPECT_EQ(w.host.sdk().Calls().size(), calls);
}

TEST(ResumeSplash, ASplashNotReadyIsLoadedForTheNextReturn) {
    AdsHostOptions options;
    // The first load fails at once. The return finds nothing ready and asks for load number 2,
    // which needs the 1.5 s below before another return can show it.
    options.scripts[AdsHost::Id(AdPlacement::Splash, 0)].loads = {{false, 0.0}};
    SplashWorld w(options);
    w.LeaveAndReturn();
    EXPECT_TRUE(w.Logged("[SplashAd] Not IsReady->Load"));
    EXPECT_EQ(w.Shows(), 0u);
    EXPECT_EQ(w.host.sdk().CallCount("splash.load"), 2u);
    w.host.StepSeconds(1.5);
    w.LeaveAndReturn();
    EXPECT_EQ(w.Shows(), 1u);
}

// CanShowSplashAdOnAppStart changes state, so the order of these checks matters. The first call
// clears IsFirstSpashOpen, sets IsFirstOpenApp and answers false; the second still answers false
// because of IsFirstOpenApp alone. Once that is cleared the remote switch decides.
TEST(SplashStart, TheFirstLaunchShowsNoSplashAndStampsTheFirstOpen) {
    AdsHost host;
    SplashAd& splash = host.world().create_object("SplashAd").add_component<SplashAd>();
    User& user = SGame::User();
    ASSERT_TRUE(user.IsFirstSpashOpen.Value());
    EXPECT_FALSE(splash.CanShowSplashAdOnAppStart());
    EXPECT_FALSE(user.IsFirstSpashOpen.Value());
    EXPECT_TRUE(splash.IsFirstOpenApp);
    EXPECT_FALSE(splash.CanShowSplashAdOnAppStart());
    splash.IsFirstOpenApp = false;  // a later run
    EXPECT_TRUE(splash.CanShowSplashAdOnAppStart());
    host.remote->splash = false;
    EXPECT_FALSE(splash.CanShowSplashAdOnAppStart());
}

// At a cold start the launch cover waits for the splash; a load that fails or times out
// (5 s) releases it.
TEST(SplashStart, AFailedOrLateColdStartLoadReleasesTheLaunchCover) {
    struct Case {
        const char* name;
        double fill;
        double latency;
        // Seconds from the start to the release, with the load asked for at about 0.1 s: 0.1 + 0.5
        // for the failed load, 0.1 + 5 for the slow one, whose 7 s latency is longer than the
        // timeout.
        double released_by;
    };
    for (const Case& c : {Case{"no fill", 0.0, 0.5, 0.6}, Case{"too slow", 1.0, 7.0, 5.1}}) {
        SCOPED_TRACE(c.name);
        AdsHostOptions options;
        options.start = false;
        options.stand_in.splash_fill = c.fill;
        options.stand_in.splash_latency = c.latency;
        AdsHost host(options);
        host.StepSeconds(0.1);  // the provider has started and asked for the splash
        ASSERT_EQ(host.sdk().CallCount("splash.load"), 1u);
        // Brackets the release by 0.1 s on both sides. For "no fill" the first check falls at 0.1
        // + 0.4 = 0.5 s and the second at 0.7 s, around 0.6; for "too slow" they fall at 5.0 and
        // 5.2 s.
        host.StepSeconds(c.released_by - 0.2);
        EXPECT_FALSE(SplashAd::IsSplashAdClosed());
        host.StepSeconds(0.2);
        EXPECT_TRUE(SplashAd::IsSplashAdClosed());
    }
}

}  // namespace
