#include <gtest/gtest.h>

#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "sdk/ads/consent_sdk.hpp"
#include "sdk/ads/mediation_sdk.hpp"
#include "sdk/ads/stand_in_settings.hpp"

namespace {

// Relies on the order of the enum: every kind from SourceAttempt on counts as a source event. An
// ordinary kind added after it would vanish from what the tests hear.
bool IsSourceEvent(AdEventKind kind) {
    return kind >= AdEventKind::SourceAttempt;
}

// A test host with the stand-in and a listener that keeps every event of one service with
// the frame it came in.
class StandIn : public ::testing::Test {
  protected:
    // Records only from this call on, so it has to come before the request under test. The frame
    // is read at delivery, which lets a test compare it with the frame of the request.
    void Listen(AdService service) {
        sdk().Events(service)->connect([this](const AdEvent& event) {
            if (!IsSourceEvent(event.kind)) {
                heard.push_back({host.world().time().frame, event});
            }
        });
    }
    MediationSdk& sdk() { return MediationSdk::Get(); }
    // Drops the frames, so one comparison checks the kinds, their order and their number together.
    std::vector<AdEventKind> Kinds() const {
        std::vector<AdEventKind> kinds;
        for (const auto& [frame, event] : heard) {
            kinds.push_back(event.kind);
        }
        return kinds;
    }
    // The reload time is fixed at 1 s, and the retry times in the scripted test count on it.
    // Settings not named here keep their defaults.
    void Configure(double latency, double close = 0.0) {
        AdsStandInSettings settings;
        settings.latency = latency;
        settings.close = close;
        settings.reload = 1.0;
        sdk().Configure(settings);
    }

    engine::TestHost host;
    std::vector<std::pair<std::int64_t, AdEvent>> heard;
};

TEST_F(StandIn, AnswersComeThroughTheQueueOfALaterFrame) {
    Configure(0.0);
    Listen(AdService::Interstitial);
    host.step();
    // Kept before the request so that the answer can be placed exactly one frame later, even with
    // a latency of zero.
    const std::int64_t asked = host.world().time().frame;
    sdk().AddAutoLoadInterstitials({"x"});
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(sdk().IsInterstitialReady("x"));
    host.step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, asked + 1);
    EXPECT_EQ(heard[0].second.kind, AdEventKind::Load);
    EXPECT_TRUE(sdk().IsInterstitialReady("x"));
    // Readiness queries are counted by name and unit: the two are the one before the load and the
    // one after it.
    EXPECT_EQ(sdk().CallCount("interstitial.ready", "x"), 2u);
}

// Loads follow the script one step per attempt, then the settings; a failed automatic load
// is tried again after the reload time.
TEST_F(StandIn, ScriptedAttemptsComeFirstThenTheSettings) {
    Configure(0.5);
    // The failure arrives in the next frame, the retry starts 1 s after it and succeeds 0.25 s
    // later, so at about 1.27 s. The checks at 1.0 s and 1.3 s stand on either side of that.
    sdk().Script("x").loads = {{false, 0.0}, {true, 0.25}};
    Listen(AdService::RewardedVideo);
    host.step();
    sdk().AddAutoLoadRewardedVideos({"x"});
    host.step_seconds(1.0);
    EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::LoadFailure}));
    host.step_seconds(0.3);
    EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::LoadFailure, AdEventKind::Load}));
    // Showing uses up the loaded ad and automatic loading starts again. Both scripted steps are
    // spent by now, so this third attempt takes its latency from the settings.
    sdk().ShowRewardedVideo("x");
    host.step_seconds(0.4);
    EXPECT_FALSE(sdk().IsRewardedVideoReady("x"));  // the next load takes 0.5 s
    host.step_seconds(0.2);
    EXPECT_TRUE(sdk().IsRewardedVideoReady("x"));
}

TEST(StandInShows, EachOutcomeReportsItsEvents) {
    using K = AdEventKind;
    // One show and what must be heard from it. The events exclude loads and source events, and
    // rewarded_close is the flag that each Close of the case must carry.
    struct Case {
        const char* name;
        AdService service;
        AdShowStep step;
        std::vector<K> events;
        bool rewarded_close;
    };
    auto step = [](AdShowOutcome outcome, bool rewarded = true) {
        AdShowStep s;
        s.outcome = outcome;
        // Half a second lets every outcome finish within the one second that each case runs.
        s.close_after = 0.5;
        s.rewarded = rewarded;
        return s;
    };
    // One show step that sends its Close twice and then reports a failure after the ad has closed,
    // so listeners can be tested against repeated and late events.
    AdShowStep twice = step(AdShowOutcome::Close);
    twice.duplicate_close = true;
    twice.late_failure = true;
    const std::vector<Case> cases = {
        {"interstitial closed",
         AdService::Interstitial,
         step(AdShowOutcome::Close),
         {K::Show, K::VideoStart, K::VideoEnd, K::Close},
         false},
        {"video with the reward",
         AdService::RewardedVideo,
         step(AdShowOutcome::Close),
         {K::VideoStart, K::VideoEnd, K::Close},
         true},
        {"video without the reward",
         AdService::RewardedVideo,
         step(AdShowOutcome::Close, false),
         {K::VideoStart, K::VideoEnd, K::Close},
         false},
        {"interstitial failing to show",
         AdService::Interstitial,
         step(AdShowOutcome::ShowFailure),
         {K::ShowFailure},
         false},
        {"video failing to show",
         AdService::RewardedVideo,
         step(AdShowOutcome::ShowFailure),
         {K::VideoFailure},
         false},
        {"playback failure",
         AdService::Interstitial,
         step(AdShowOutcome::PlaybackFailure),
         {K::Show, K::VideoStart, K::VideoFailure},
         false},
        {"silence", AdService::RewardedVideo, step(AdShowOutcome::Silence), {}, false},
        {"a doubled close and a late failure",
         AdService::Interstitial,
         twice,
         {K::Show, K::VideoStart, K::VideoEnd, K::Close, K::Close, K::VideoFailure},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TestHost host;
        MediationSdk& sdk = MediationSdk::Get();
        AdsStandInSettings settings;
        settings.latency = 0.0;
        sdk.Configure(settings);
        // A single scripted show, which the one show request below uses.
        sdk.Script("x").shows = {c.step};
        std::vector<AdEvent> heard;
        sdk.Events(c.service)->connect([&heard](const AdEvent& event) {
            // Loads come from the automatic loading, not from the show, so they would only blur
            // the expected list.
            if (!IsSourceEvent(event.kind) && event.kind != K::Load) {
                heard.push_back(event);
            }
        });
        if (c.service == AdService::Interstitial) {
            sdk.AddAutoLoadInterstitials({"x"});
            host.step(2);
            sdk.ShowInterstitial("x");
        } else {
            sdk.AddAutoLoadRewardedVideos({"x"});
            // The load has to be answered before the show is asked for. Without these frames the
            // request would find nothing loaded and report a show failure whatever the script
            // says.
            host.step(2);
            sdk.ShowRewardedVideo("x");
        }
        host.step_seconds(1.0);
        std::vector<K> kinds;
        for (const AdEvent& event : heard) {
            kinds.push_back(event.kind);
            // The flag is checked on each Close, so both closes of the doubled case are covered. A
            // case without a Close is judged by its kinds alone.
            if (event.kind == K::Close) {
                EXPECT_EQ(event.is_rewarded, c.rewarded_close);
            }
        }
        EXPECT_EQ(kinds, c.events);
    }
}

TEST_F(StandIn, AShowWithNothingLoadedFails) {
    Configure(0.0);
    Listen(AdService::Interstitial);
    // The unit was never asked to load. The request still gets an answer, and it comes as an event
    // rather than from the call.
    sdk().ShowInterstitial("never_loaded");
    host.step();
    EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::ShowFailure}));
}

// Whether an attempt falls in the share follows from its number, counted from 0, and not from
// chance. With 0.25, attempts 0 and 4 are in and 1 to 3 are out; with 0.5, every second one is in,
// beginning with the first.
TEST(StandInShares, SpreadEvenlyOverTheAttempts) {
    const std::vector<std::pair<double, std::vector<bool>>> cases = {
        {0.0, {false, false, false, false}},
        {1.0, {true, true, true, true}},
        {0.5, {true, false, true, false}},
        {0.25, {true, false, false, false, true}},
    };
    for (const auto& [share, expected] : cases) {
        for (std::size_t n = 0; n < expected.size(); ++n) {
            EXPECT_EQ(InShare(share, static_cast<int>(n)), expected[n]) << share << " " << n;
        }
    }
}

// A banner is seen once it is both loaded and shown, in either order.
TEST_F(StandIn, ABannerIsSeenWhenLoadedAndShown) {
    Configure(0.5);
    Listen(AdService::Banner);
    sdk().LoadBanner("b", 1080, 150, 1080, true);
    // Shown before its load has finished, so the request has to be remembered: nothing is heard at
    // 0.4 s, and by 0.6 s the load and the impression have both come.
    sdk().ShowBannerAtBottom("b");
    host.step_seconds(0.4);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(sdk().CheckBannerStatus("b").is_loading);
    host.step_seconds(0.2);
    EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::Load, AdEventKind::Impression}));
    sdk().ShowBannerAtBottom("b");
    host.step();
    EXPECT_EQ(heard.size(), 2u);  // already on screen
    // Hiding ends the impression but keeps the loaded banner, so showing it again adds a single
    // event in the next frame, with no new wait of 0.5 s.
    sdk().HideBanner("b");
    sdk().ShowBannerAtBottom("b");
    host.step();
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(StandIn, ASlowSplashTimesOutAndStillLoads) {
    AdsStandInSettings settings;
    settings.splash_latency = 6.0;
    sdk().Configure(settings);
    Listen(AdService::Splash);
    // The limit is in milliseconds. It passes at 5 s, before the check at 5.1 s, while the load
    // itself ends at 6 s, before the check at 6.1 s.
    sdk().LoadSplash("s", 5000, "");
    host.step_seconds(5.1);
    EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::LoadTimeout}));
    host.step_seconds(1.0);
    ASSERT_EQ(heard.size(), 2u);
    // The late answer carries a mark, so a listener can tell it from a load within the limit, and
    // the splash is ready all the same.
    EXPECT_TRUE(heard[1].second.timed_out);
    EXPECT_TRUE(sdk().IsSplashReady("s"));
}

TEST(ConsentStandIn, TheFormIsShownOnceWhenRequiredAndAnswersComeLater) {
    engine::TestHost host;
    AdsStandInSettings settings;
    settings.consent_required = true;
    settings.consent_form = 1.0;
    ConsentSdk& consent = ConsentSdk::Get();
    consent.Configure(settings);
    int updated = 0;
    int dismissed = 0;
    // A success adds 1 and an error adds 10, so a count of 1 proves one call without an error,
    // where a plain counter would hide the difference.
    consent.RequestConsentInfoUpdate([&](auto error) { updated += error ? 10 : 1; });
    EXPECT_EQ(updated, 0);
    host.step_seconds(0.5);
    ASSERT_EQ(updated, 1);
    consent.LoadAndShowConsentFormIfRequired([&](auto error) { dismissed += error ? 10 : 1; });
    // The form stays up for 1 s: no answer at 0.9 s, and one at 1.1 s.
    host.step_seconds(0.9);
    EXPECT_EQ(dismissed, 0);
    host.step_seconds(0.2);
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(consent.ConsentObtained());
    // With consent obtained the callback still comes, in the next frame, but no second form is
    // shown. A caller can therefore wait for it in both cases.
    consent.LoadAndShowConsentFormIfRequired([&](auto error) { dismissed += error ? 10 : 1; });
    host.step();
    EXPECT_EQ(dismissed, 2);
    EXPECT_EQ(consent.FormsShown(), 1);
}

TEST(AdsOption, ReadsKeyValuePairsOverTheBase) {
    AdsStandInSettings base;
    base.close = 7.0;
    // The space after the first comma is accepted. The text does not name close, so that value
    // stays at the 7.0 of the base.
    const ParsedAdsOption good = ParseAdsOption("fill=0.5, latency=0.25,eu=1,consent=1", base);
    ASSERT_EQ(good.error, "");
    EXPECT_EQ(good.settings.fill, 0.5);
    EXPECT_EQ(good.settings.latency, 0.25);
    EXPECT_TRUE(good.settings.in_eu);
    EXPECT_TRUE(good.settings.consent_required);
    EXPECT_EQ(good.settings.close, 7.0);

    // Each text breaks one rule. A trailing comma leaves an empty last pair, and 1e300 is a valid
    // number that only the upper limit rejects.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"", "--ads needs key=value pairs, as in fill=1,latency=0.5"},
        {"fill", "--ads: \"fill\" is not key=value"},
        {"fill=1,", "--ads: \"\" is not key=value"},
        {"colour=1", "--ads: unknown key \"colour\""},
        {"fill=abc", "--ads: fill needs a number, not \"abc\""},
        {"fill=", "--ads: fill needs a number, not \"\""},
        {"fill=1.5", "--ads: fill takes a share from 0 to 1"},
        {"latency=-1", "--ads: latency takes a number of seconds from 0 to 10000000"},
        {"latency=1e300", "--ads: latency takes a number of seconds from 0 to 10000000"},
        {"eu=0.5", "--ads: eu takes 0 or 1"},
        {"firm=2.5", "--ads: firm takes a whole number of 0 or more"},
    };
    for (const auto& [text, error] : bad) {
        EXPECT_EQ(ParseAdsOption(text).error, error) << text;
    }
}

TEST(AdsStandInSettings, TheShippedSettingsLoad) {
    engine::TestHost host;
    engine::Resources resources(KELVADON_CONTENT_DIR);
    const auto settings = resources.load<AdsStandInSettings>("services/ads_stand_in.json");
    EXPECT_EQ(settings->fill, 1.0);
    EXPECT_FALSE(settings->consent_required);
    // A share of 2 lies outside 0 to 1, so the asset is refused at parsing, as the text option
    // refuses 1.5.
    const nlohmann::json wrong = {{"fill", 2}};
    EXPECT_THROW(engine::parse_asset<AdsStandInSettings>(wrong.dump(), "x.json"),
                 engine::AssetError);
}

}  // namespace
