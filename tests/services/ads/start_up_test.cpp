#include <gtest/gtest.h>

#include <algorithm>

#include "ads_host.hpp"
#include "engine/platform/recorders.hpp"
#include "services/ads/ads_services.hpp"
#include "services/ads/splash_ad.hpp"
#include "services/ads/top_on.hpp"

namespace {

using Result = AdsHost::Result;

// With the remote values not ready and the host not started, the test owns each frame from 0 on
// and decides when the values arrive.
AdsHostOptions Waiting() {
    AdsHostOptions options;
    options.remote_ready = false;
    options.start = false;
    return options;
}

// Calls() and CallFrames() run in parallel, so one index serves both. Only the first match counts,
// and an operation that was never called gives -1, which no real frame can equal.
std::int64_t FirstCallFrame(const std::string& op) {
    const ConsentSdk& consent = ConsentSdk::Get();
    for (std::size_t i = 0; i < consent.Calls().size(); ++i) {
        if (consent.Calls()[i] == op) {
            return consent.CallFrames()[i];
        }
    }
    return -1;
}

// The ads wait at most 8 s of game time for the remote values, then go on to the consent step.
TEST(AdsStartUp, TheConsentStepStartsWhenTheRemoteValuesAreReadyOrAfterEightSeconds) {
    struct Case {
        const char* name;
        std::int64_t ready_at_frame;  // -1: never
        // Seconds times 60: 3 s gives frame 180, and the 8 s limit gives 480.
        std::int64_t consent_frame;
        bool ready_logged;
    };
    const std::vector<Case> cases = {
        {"ready at 3 s", 180, 180, true},
        {"never ready", -1, 480, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsHost host(Waiting());
        host.Step();  // frame 0: the component starts and notes the time
        while (host.frame() < 600) {
            // Sets the flag just before the step that runs the wanted frame: when frame() is 179,
            // 179 + 1 matches 180 and the next step already sees the values. The -1 of the other
            // case never matches, as frames count up from 0.
            if (host.frame() + 1 == c.ready_at_frame) {
                host.remote->is_ready = true;
            }
            host.Step();
        }
        EXPECT_EQ(FirstCallFrame("update"), c.consent_frame);
        EXPECT_EQ(host.app.host->log().contains("[ads]Ad RemoteConfig.IsReady"), c.ready_logged);
        EXPECT_TRUE(host.app.host->log().contains("[ads]Ad Start Wait RemoteConfig"));
        // Holds in both cases, since the loop runs to frame 600 and so leaves 120 frames after the
        // later consent step for the provider to start.
        EXPECT_TRUE(host.ads().IsAdInited(Advertiser::TopOn));
    }
}

// The ads start a frame after the consent step ends: after the update (frame 1 here) and the
// form, which the user takes 2 s to dismiss, or at once when the update fails.
TEST(AdsStartUp, TheProviderStartsAFrameAfterTheConsentStep) {
    struct Case {
        const char* name;
        bool form_required;
        bool update_fails;
        int forms_shown;
        // A form kept open for 2 s is 120 frames, so the update of frame 1 puts its end at 121 and
        // init at 122. A failed update ends the step in frame 1, which gives 2.
        std::int64_t init_frame;
    };
    const std::vector<Case> cases = {
        {"no form needed", false, false, 0, 3},
        {"a form the user dismisses", true, false, 1, 122},
        {"the update fails", false, true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsHostOptions options;
        options.start = false;
        options.stand_in.consent_required = c.form_required;
        options.stand_in.consent_error = c.update_fails;
        options.stand_in.consent_form = 2.0;
        AdsHost host(options);
        // 180 frames, enough to pass the latest expected init at 122.
        host.StepSeconds(3.0);
        // Must stay an ASSERT: with no init recorded the loop below would compare nothing and
        // pass.
        ASSERT_EQ(host.sdk().CallCount("init"), 1u);
        for (const SdkCall& call : host.sdk().Calls()) {
            if (call.op == "init") {
                EXPECT_EQ(call.frame, c.init_frame);
            }
        }
        EXPECT_EQ(ConsentSdk::Get().FormsShown(), c.forms_shown);
        EXPECT_EQ(host.app.host->log().contains("consent information update failed"),
                  c.update_fails);
        EXPECT_TRUE(host.ads().IsAdInited(Advertiser::TopOn));
    }
}

// The location answer appears in the log as 1 inside the EU and 2 outside, and the dialog is shown
// once or not at all to match.
TEST(AdsStartUp, UndecidedUsersInTheEuSeeTheServicesConsentDialog) {
    for (const bool in_eu : {true, false}) {
        SCOPED_TRACE(in_eu);
        AdsHostOptions options;
        options.stand_in.in_eu = in_eu;
        AdsHost host(options);
        EXPECT_EQ(host.sdk().ConsentDialogsShown(), in_eu ? 1 : 0);
        EXPECT_TRUE(host.app.host->log().contains(in_eu ? "didGetUserLocation(): 1"
                                                        : "didGetUserLocation(): 2"));
    }
}

// Without a provider every request is answered as not shown, two frames after it.
TEST(AdsStartUp, NoProviderMeansEveryRequestEndsUnshown) {
    struct Case {
        const char* name;
        // Applied to the built host's settings before its first step, so the ads start with them
        // already changed.
        std::function<void(ThirdPartAsset&)> set;
        bool init_success;
    };
    const std::vector<Case> cases = {
        {"TopOn disabled for the product",
         [](ThirdPartAsset& a) { a.ProductDisabledAdvertisers = {Advertiser::TopOn}; }, true},
        {"ads disabled", [](ThirdPartAsset& a) { a.EnableAds = false; }, true},
        {"the service fails to start", [](ThirdPartAsset&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsHostOptions options;
        options.start = false;
        options.stand_in.init_success = c.init_success;
        AdsHost host(options);
        c.set(*host.asset);
        host.StepSeconds(1.0);
        // The ads count as inited even though no provider came up; requests are then answered
        // instead of waiting for one.
        ASSERT_TRUE(host.ads().IsInited());
        std::vector<Result> results;
        const std::int64_t asked = host.frame();
        host.ads().ShowRewardedVideo(host.Into(results), AdPlacement::Reward_QLM, "Coin", true);
        host.ads().ShowBanner(host.Into(results));
        // One frame more than the two the answers take, so an answer that came twice or late would
        // show in the results.
        host.Step(3);
        EXPECT_EQ(results, (std::vector<Result>{{asked + 2, false, false, Advertiser::None},
                                                {asked + 2, false, false, Advertiser::None}}));
        EXPECT_FALSE(host.ads().IsRewardedVideoReady(AdPlacement::Reward_QLM));
    }
}

TEST(AdsStartUp, InitRunsOnceAndASecondAdsComponentLeaves) {
    AdsHost host;
    Ads* first = &host.ads();
    // A second init by hand, after the host has started the ads. It must neither call the SDK
    // again nor add another provider.
    host.ads().InitOnMainThread();
    host.Step(3);
    EXPECT_EQ(host.sdk().CallCount("init"), 1u);
    EXPECT_EQ(host.ads().Providers().size(), 1u);

    engine::GameObject& second = host.world().create_object("Ads");
    second.add_component<Ads>(host.asset);
    // Gives the second component frames in which to find the first and remove itself. Instance()
    // has to keep pointing at the first one throughout.
    host.Step(2);
    EXPECT_EQ(Ads::Instance(), first);
    EXPECT_EQ(host.world().find_objects_of_type<Ads>().size(), 1u);
}

TEST(AdsStartUp, TheLoggerWritesOnlyWhatTheSettingsAskFor) {
    // The two switches work apart from each other: detail alone decides the log line and toast
    // alone the toast, so the first pair, with both off, leaves no trace at all.
    for (const auto& [detail, toast] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(testing::Message() << detail << toast);
        AdsHostOptions options;
        options.detail_log = detail;
        options.start = false;
        AdsHost host(options);
        // Installed before the message is logged, as the recorder can count only the toasts shown
        // from then on.
        auto toasts = engine::platform::Recorders::install().toasts;
        host.asset->ShowAndroidToast = toast;
        Logger::Log("hello");
        EXPECT_EQ(host.app.host->log().contains("[ads]hello"), detail);
        EXPECT_EQ(toasts->shown.size(), toast ? 1u : 0u);
    }
}

// A whole session with every log switched on writes neither the key nor any id.
TEST(AdsStartUp, NoKeyOrIdIsEverLogged) {
    AdsHost host;
    host.ads().ShowInterstitial(nullptr, AdPlacement::Inter_QLM, "Box");
    host.ads().ShowRewardedVideo(nullptr, AdPlacement::Reward_QLM, "Coin", true);
    host.ads().ShowBanner(nullptr);
    host.StepSeconds(3.0);
    const AdSdkConfig& config = host.asset->TopOnAndroid;
    // Shows that the key really reached the SDK, so its absence from the log means something.
    ASSERT_EQ(host.sdk().ReceivedAppKey(), config.appkey);
    std::vector<std::string> secrets = {config.appkey, config.appid, config.SplashId};
    for (const AdPlacementId& entry : config.Units) {
        secrets.insert(secrets.end(), entry.UnitIds.begin(), entry.UnitIds.end());
    }
    // Guards against a pass on a nearly empty log, in which nothing could be found anyway.
    ASSERT_GT(host.app.host->log().records.size(), 20u);
    for (const auto& record : host.app.host->log().records) {
        for (const std::string& secret : secrets) {
            EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
        }
    }
}

// The shipped settings: placeholder ids of the right forms, and a launch scene whose ads start
// on the stand-ins configured from content and the --ads option.
TEST(AdsStartUp, TheShippedGameStartsItsAdsFromContent) {
    AppHost app;
    SetAdsOption("latency=0.25,fill=0");
    auto asset = app.resources.load<ThirdPartAsset>("services/ads.json");
    EXPECT_TRUE(asset->EnableAds);
    EXPECT_EQ(asset->TopOnIos.Units.size(), 10u);
    app.Start();
    app.host->step_seconds(10.0);
    ASSERT_NE(Ads::Instance(), nullptr);
    EXPECT_TRUE(Ads::Instance()->IsAdInited(Advertiser::TopOn));
    EXPECT_EQ(MediationSdk::Get().Settings().latency, 0.25);
    EXPECT_FALSE(Ads::Instance()->IsRewardedVideoReady(AdPlacement::Reward_QLM));
    EXPECT_NE(SplashAd::Instance(), nullptr);
}

}  // namespace
