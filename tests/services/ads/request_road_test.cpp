#include <gtest/gtest.h>

#include <stdexcept>

#include "ads_host.hpp"

namespace {

using Result = AdsHost::Result;

// The only scripted load fails at once, so the walk finds the unit unready and moves on to the
// next.
AdScript NotReady() {
    AdScript script;
    script.loads = {{false, 0.0}};
    return script;
}

// The load succeeds without delay, so the unit is ready at the walk's first step, and its first
// show follows the given step.
AdScript Ready(AdShowStep show) {
    AdScript script;
    script.loads = {{true, 0.0}};
    script.shows = {show};
    return script;
}

// Leaves the outcome at its default; with no delay the close arrives the frame after the show.
AdShowStep CloseNow(bool rewarded = false) {
    AdShowStep step;
    step.close_after = 0.0;
    step.rewarded = rewarded;
    return step;
}

// Starts from CloseNow and replaces only the outcome, so no reward is set.
AdShowStep Ending(AdShowOutcome outcome) {
    AdShowStep step = CloseNow();
    step.outcome = outcome;
    return step;
}

struct RoadCase {
    const char* name;
    AdFormat format;
    std::vector<AdScript> units;  // the placement's units, in order
    // With n unready units before a ready one that closes at once this is n + 3: the show at n +
    // 1, the close a frame later, the answer one more. Two unready units give 5. A chain of n
    // unready units alone gives n + 2. A show failure costs two frames before the next unit is
    // shown.
    int answered_after;           // frames from the request to the callback
    bool shown;
    bool rewarded;
    Advertiser ad;
};

AdPlacement PlacementOf(AdFormat format) {
    return format == AdFormat::Interstitial ? AdPlacement::Inter_QLM : AdPlacement::Reward_QLM;
}

AdsHostOptions OptionsFor(const RoadCase& c) {
    AdsHostOptions options;
    // The entry is written even for an empty list, which gives a placement with zero units.
    options.units = {{PlacementOf(c.format), static_cast<int>(c.units.size())}};
    for (std::size_t i = 0; i < c.units.size(); ++i) {
        options.scripts[AdsHost::Id(PlacementOf(c.format), static_cast<int>(i))] = c.units[i];
    }
    return options;
}

void Request(AdsHost& host, AdFormat format, AdCallback callback, const std::string& scene) {
    if (format == AdFormat::Interstitial) {
        host.ads().ShowInterstitial(std::move(callback), PlacementOf(format), scene);
    } else {
        host.ads().ShowRewardedVideo(std::move(callback), PlacementOf(format), scene, true);
    }
}

// Each step of the walk costs a frame and the answer one more; the deciding event of a shown
// ad is answered the frame after it arrives. Nothing a unit hears later answers again.
TEST(RequestRoad, EveryRequestIsAnsweredOnceAtItsFrame) {
    const std::vector<RoadCase> cases = {
        {"empty chain", AdFormat::Interstitial, {}, 2, false, false, Advertiser::None},
        {"two units not ready",
         AdFormat::Interstitial,
         {NotReady(), NotReady()},
         4,
         false,
         false,
         Advertiser::None},
        {"third unit after two not ready",
         AdFormat::Interstitial,
         {NotReady(), NotReady(), Ready(CloseNow())},
         5,
         true,
         false,
         Advertiser::TopOn},
        {"close, then a late failure",
         AdFormat::Interstitial,
         {Ready([] {
             AdShowStep s = CloseNow();
             s.late_failure = true;
             return s;
         }())},
         3,
         true,
         false,
         Advertiser::TopOn},
        {"close reported twice",
         AdFormat::Interstitial,
         {Ready([] {
             AdShowStep s = CloseNow();
             s.duplicate_close = true;
             return s;
         }())},
         3,
         true,
         false,
         Advertiser::TopOn},
        {"show failure passes on",
         AdFormat::Interstitial,
         {Ready(Ending(AdShowOutcome::ShowFailure)), Ready(CloseNow())},
         5,
         true,
         false,
         Advertiser::TopOn},
        {"playback failure passes on",
         AdFormat::Interstitial,
         {Ready(Ending(AdShowOutcome::PlaybackFailure)), Ready(CloseNow())},
         5,
         true,
         false,
         Advertiser::TopOn},
        {"rewarded video with the reward",
         AdFormat::RewardedVideo,
         {Ready(CloseNow(true))},
         3,
         true,
         true,
         Advertiser::TopOn},
        {"rewarded video closed before the reward",
         AdFormat::RewardedVideo,
         {Ready(CloseNow(false))},
         3,
         true,
         false,
         Advertiser::TopOn},
        {"rewarded video failing at the end of the chain",
         AdFormat::RewardedVideo,
         {Ready(Ending(AdShowOutcome::ShowFailure))},
         4,
         false,
         false,
         Advertiser::None},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsHost host(OptionsFor(c));
        std::vector<Result> results;
        const std::int64_t asked = host.frame();
        Request(host, c.format, host.Into(results), "Succ");
        // Steps to the frame just before the answer. The request must count as running all that
        // time, so an early answer or a task dropped too soon is caught at its exact frame.
        for (int i = 0; i < c.answered_after - 1; ++i) {
            host.Step();
            EXPECT_TRUE(results.empty()) << "answered early, at +" << host.frame() - asked;
            EXPECT_TRUE(host.ads().HasFullScreenRunningTask());
        }
        // Runs well past the answer, so that a late failure or a repeated close has time to arrive
        // and would show up as a second result.
        host.StepSeconds(2.0);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], (Result{asked + c.answered_after, c.shown, c.rewarded, c.ad}));
        EXPECT_FALSE(host.ads().HasFullScreenRunningTask());
        // The completion time is stamped at the frame of the answer, also when no ad was shown, as
        // in the empty chain.
        EXPECT_DOUBLE_EQ(
            host.ads().LastFullScreenAdCompleteTime,
            engine::micros_to_seconds(engine::fixed_step_time(asked + c.answered_after, 60)));
    }
}

TEST(RequestRoad, TheThirdUnitIsShownOnTheThirdFrame) {
    // OptionsFor reads only the format and the units, so the expected values here are
    // placeholders.
    RoadCase c{"",    AdFormat::Interstitial, {NotReady(), NotReady(), Ready(CloseNow())}, 0, false,
               false, Advertiser::None};
    AdsHost host(OptionsFor(c));
    const std::int64_t asked = host.frame();
    host.ads().ShowInterstitial(nullptr, AdPlacement::Inter_QLM, "Box");
    // One step more than the show needs; the count below then proves that no second show follows
    // at once.
    host.Step(4);
    const std::string third = AdsHost::Id(AdPlacement::Inter_QLM, 2);
    ASSERT_EQ(host.sdk().CallCount("interstitial.show"), 1u);
    for (const SdkCall& call : host.sdk().Calls()) {
        if (call.op == "interstitial.show") {
            EXPECT_EQ(call.id, third);
            EXPECT_EQ(call.frame, asked + 3);
        }
    }
}

// A unit shows one request at a time: a request that reaches a unit while it shows another
// goes on along the chain, and the one being shown is still answered when its ad closes.
TEST(RequestRoad, ARequestOnABusyUnitDropsNeitherRequest) {
    AdShowStep slow = CloseNow();
    // One second keeps the unit occupied long after the second request has run through the chain.
    slow.close_after = 1.0;
    AdsHostOptions options;
    options.units = {{AdPlacement::Inter_QLM, 1}, {AdPlacement::Reward_QLM, 1}};
    options.scripts[AdsHost::Id(AdPlacement::Inter_QLM, 0)] = Ready(slow);
    options.scripts[AdsHost::Id(AdPlacement::Reward_QLM, 0)] = Ready(CloseNow(true));
    AdsHost host(options);

    std::vector<Result> first;
    std::vector<Result> second;
    std::vector<Result> third;
    host.ads().ShowInterstitial(host.Into(first), AdPlacement::Inter_QLM, "Box");
    // The first ad has been on screen since frame 1 and closes about a second later, so the next
    // request is certain to find the unit busy.
    host.Step(3);
    const std::int64_t asked = host.frame();
    host.ads().ShowInterstitial(host.Into(second), AdPlacement::Inter_QLM, "Succ");
    // A rewarded video asked meanwhile is not held up either.
    host.ads().ShowRewardedVideo(host.Into(third), AdPlacement::Reward_QLM, "Skip", true);
    host.StepSeconds(2.0);

    ASSERT_EQ(second.size(), 1u);
    // A busy unit costs the same as an unready one: met at +1, end of the chain at +2, answer at
    // +3. The request does not queue for the unit.
    EXPECT_EQ(second[0], (Result{asked + 3, false, false, Advertiser::None}));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].shown);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_TRUE(third[0].rewarded);
    EXPECT_TRUE(host.ads().Tasks().empty());
}

// A show the service never reports is passed on once the unit has waited its confirm time in
// the foreground; here the chain then runs out.
TEST(RequestRoad, AWatchdogEndsAShowTheServiceNeverReports) {
    AdsHostOptions options;
    options.units = {{AdPlacement::Reward_QLM, 1}};
    options.scripts[AdsHost::Id(AdPlacement::Reward_QLM, 0)] =
        Ready(Ending(AdShowOutcome::Silence));
    AdsHost host(options);
    std::vector<Result> results;
    const std::int64_t asked = host.frame();
    host.ads().ShowRewardedVideo(host.Into(results), AdPlacement::Reward_QLM, "Revive", true);
    // The extra second leaves room for the frames between the expiry and the answer.
    host.StepSeconds(AdUnit::kConfirmSeconds + 1.0);

    // Held from the frame of the show; the first frame whose time is confirm-seconds later
    // passes it on, the walk ends the frame after and the answer comes one more frame on.
    const std::int64_t shown = asked + 1;
    std::int64_t expired = shown + 1;
    // The frame is searched for with the host's own time function. A sixtieth of a second is not a
    // whole number of microseconds, so multiplying seconds by 60 could miss the right frame by one
    // through rounding.
    while (engine::fixed_step_time(expired, 60) - engine::fixed_step_time(shown, 60) <
           engine::seconds_to_micros(AdUnit::kConfirmSeconds)) {
        ++expired;
    }
    ASSERT_EQ(results.size(), 1u);
    // The expiry hands the request on, the walk finds the end of the chain a frame later and the
    // answer follows one frame after that.
    EXPECT_EQ(results[0], (Result{expired + 2, false, false, Advertiser::None}));
}

// A confirmed show waits for the service's close however long the video runs: the reward a
// player earns after three minutes is still granted.
TEST(RequestRoad, AConfirmedShowIsNeverEndedByATimer) {
    AdsHostOptions options;
    options.units = {{AdPlacement::Reward_QLM, 1}};
    AdShowStep longVideo = CloseNow(true);
    // Three minutes; the checks at 170 s and 190 s lie on either side of the close.
    longVideo.close_after = 180.0;
    options.scripts[AdsHost::Id(AdPlacement::Reward_QLM, 0)] = Ready(longVideo);
    AdsHost host(options);
    std::vector<Result> results;
    host.ads().ShowRewardedVideo(host.Into(results), AdPlacement::Reward_QLM, "Revive", true);
    host.StepSeconds(170.0);
    EXPECT_TRUE(results.empty());
    host.StepSeconds(20.0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].shown);
    EXPECT_TRUE(results[0].rewarded);
}

TEST(RequestRoad, ACallbackThatThrowsSkipsTheSuccessWorkWithOneWarning) {
    AdsHostOptions options;
    options.units = {{AdPlacement::Inter_QLM, 1}};
    AdsHost host(options);
    User& user = SGame::User();
    host.ads().ShowInterstitial([](bool, bool, Advertiser) { throw std::runtime_error("boom"); },
                                AdPlacement::Inter_QLM, "Succ");
    host.StepSeconds(2.0);
    // The success count and the revenue event come after the callback returns, so an exception
    // skips both. The task is removed all the same, otherwise the emptiness check below would
    // fail.
    EXPECT_EQ(user.ShowInterstitialSuccCount.Value(), 0);
    EXPECT_EQ(host.events->Count(AdsRoute::Revenue, "show_ad_int"), 0);
    EXPECT_EQ(host.app.host->log().count("[ads]AdTask callback threw: boom"), 1u);
    EXPECT_TRUE(host.ads().Tasks().empty());
    // A request made without a callback still counts the ad it showed.
    host.ads().ShowInterstitial(nullptr, AdPlacement::Inter_QLM, "Succ");
    host.StepSeconds(2.0);
    // One, not two: the ad whose callback threw was not counted.
    EXPECT_EQ(user.ShowInterstitialSuccCount.Value(), 1);
    EXPECT_EQ(host.events->Count(AdsRoute::Revenue, "show_ad_int1"), 1);
}

TEST(RequestRoad, TheNoAdsShortCutAnswersInterstitialsAtOnceButNotRewardedVideos) {
    AdsHost host;
    SGame::User().IsNoAds.SetValue(true);
    std::vector<Result> inter;
    std::vector<Result> video;
    const std::int64_t asked = host.frame();
    host.ads().ShowInterstitial(host.Into(inter), AdPlacement::Inter_QLM, "Succ");
    // The callback runs inside the call, in the same frame, and reports shown and rewarded
    // although no ad ran. Only the advertiser None tells this answer from a real view.
    EXPECT_EQ(inter, (std::vector<Result>{{asked, true, true, Advertiser::None}}));
    EXPECT_TRUE(host.ads().Tasks().empty());
    EXPECT_EQ(host.events->Count("request_ad_int"), 0);

    // The option does not touch rewarded videos: this request takes the usual road and is counted
    // as one.
    host.ads().ShowRewardedVideo(host.Into(video), AdPlacement::Reward_QLM, "Skip", true);
    host.StepSeconds(2.0);
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].ad, Advertiser::TopOn);
    EXPECT_EQ(host.events->Count("request_ad_reward"), 1);
}

TEST(RequestRoad, OnlyASeenRewardedVideoRestartsTheInterstitialInterval) {
    AdsHostOptions options;
    options.units = {{AdPlacement::Reward_QLM, 1}};
    // The first show fails and the second closes with the reward, so one unit serves both halves
    // of the test.
    options.scripts[AdsHost::Id(AdPlacement::Reward_QLM, 0)].shows = {
        Ending(AdShowOutcome::ShowFailure), CloseNow(true)};
    AdsHost host(options);
    const std::optional<engine::Micros> started = host.ads().LastInterstitialTime;
    ASSERT_TRUE(started.has_value());

    host.ads().ShowRewardedVideo(nullptr, AdPlacement::Reward_QLM, "Coin", true);
    host.StepSeconds(1.0);
    // The failed video was never seen, so the mark must be exactly the one set at start.
    EXPECT_EQ(host.ads().LastInterstitialTime, started);

    host.StepSeconds(5.0);  // the automatic loader has the next video
    host.ads().ShowRewardedVideo(nullptr, AdPlacement::Reward_QLM, "Coin", true);
    host.StepSeconds(1.0);
    EXPECT_GT(*host.ads().LastInterstitialTime, *started);
    // One success for two requests; the failed show is not counted.
    EXPECT_EQ(SGame::User().ShowRewardAdSuccCount.Value(), 1);
}

TEST(RequestRoad, TheShownIdEventFiresForLevelsOneToFiveOnly) {
    for (const auto& [level, fires] : {std::pair{1, true}, {5, true}, {6, false}}) {
        SCOPED_TRACE(level);
        // A fresh host for each level, so the event count starts from nothing.
        AdsHost host;
        SGame::SetCurrentLevel(level);
        host.ads().ShowInterstitial(nullptr, AdPlacement::Inter_QLM, "Succ");
        host.StepSeconds(2.0);
        EXPECT_EQ(host.events->Count(fmt::format("inter_lv{}_shownid0", level)), fires ? 1 : 0);
    }
}

// The funnel of one interstitial and one rewarded video, event by event.
TEST(RequestRoad, TheFunnelOfShownAdsInOrder) {
    AdsHostOptions options;
    options.units = {{AdPlacement::Inter_QLM, 1}, {AdPlacement::Reward_QLM, 1}};
    AdsHost host(options);
    // Level 7 lies outside the range that sends the shown-id event, which keeps that event out of
    // the expected list.
    SGame::SetCurrentLevel(7);
    // Drops whatever was recorded before the request, since the whole list is compared.
    host.events->sent.clear();
    host.ads().ShowInterstitial(nullptr, AdPlacement::Inter_QLM, "Box");
    host.StepSeconds(1.5);
    using R = AdsRoute;
    const std::vector<SentAdEvent> inter = {
        {R::Design, "Ad:inter_click"},
        {R::Revenue, "request_ad_int"},
        {R::Plain, "request_ad_int_TopOn"},
        {R::Plain, "TopOn_Trigger_all_inter"},
        {R::Plain, "TopOn_Trigger_inter_Box"},
        {R::Plain, "TopOn_Show_inter_Box"},
        {R::Revenue, "ad_inter_watch"},
        {R::Revenue, "ad_inter_watch1"},
        {R::Design, "Ad:inter_show:start:TopOn"},
        {R::Revenue, "show_ad_int_start"},
        {R::Plain, "TopOn_Show_all_inter"},
        {R::Plain, "request_ad_int_success"},  // the automatic loader's next ad
        {R::Design, "Ad:inter_show:succ"},
        {R::Revenue, "show_ad_int"},
        {R::Plain, "show_ad_int_TopOn"},
        {R::Revenue, "show_ad_int1"},
    };
    // Compares the full sequence, so an extra, missing or reordered event fails. The loader's
    // success for the next ad belongs to it and comes before the events of the finished view.
    EXPECT_EQ(host.events->sent, inter);

    host.events->sent.clear();
    host.ads().ShowRewardedVideo(nullptr, AdPlacement::Reward_QLM, "Skip", true);
    host.StepSeconds(1.5);
    const std::vector<SentAdEvent> video = {
        {R::Revenue, "request_ad_reward"},         {R::Plain, "request_ad_reward_TopOn"},
        {R::Plain, "TopOn_Trigger_all_reward"},    {R::Plain, "TopOn_Trigger_reward_Skip"},
        {R::Design, "Ad:reward_show:start:TopOn"}, {R::Plain, "TopOn_Show_reward_Skip"},
        {R::Plain, "TopOn_show_all_reward"},       {R::Revenue, "show_ad_reward_start"},
        {R::Plain, "request_ad_reward_success"},   {R::Revenue, "show_ad_reward"},
        {R::Plain, "show_ad_reward_TopOn"},        {R::Revenue, "show_ad_reward1"},
    };
    EXPECT_EQ(host.events->sent, video);
    // Clearing the sent events leaves the revenue records alone, so this counts one for each of
    // the two shown ads.
    EXPECT_EQ(host.events->revenues.size(), 2u);
}

}  // namespace
