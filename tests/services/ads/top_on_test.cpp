/*
 * Tests the TopOn provider from a show request to its result: the network name and revenue record
 * sent for an impression, the event counters, and which request an SDK callback ends. Each host
 * test fixes the number of units per placement and, where timing matters, scripts their loads or
 * shows before the host is built. It then asks for ads through the host and steps until the
 * callbacks have arrived.
 */
#include <gtest/gtest.h>

#include "ads_host.hpp"
#include "services/ads/top_on.hpp"

namespace {

using Result = AdsHost::Result;

// Besides the named ids the table tries values below the range, ids with no name inside it such as
// 18 and 65, and 67 just past the last name; these must come back as "unknown".
TEST(TopOn, NetworkNamesByFirmId) {
    const std::vector<std::pair<int, std::string>> cases = {
        {-1, "unknown"},        {0, "unknown"},    {1, "Facebook"},
        {12, "EngineVendorAd"}, {18, "unknown"},   {50, "Pangle"},
        {65, "unknown"},        {66, "TopOn ADX"}, {67, "unknown"},
    };
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(TopOn::GetNetworkNameByFirmId(id), name) << id;
    }
}

TEST(TopOn, AShownAdSendsItsRevenueScaledByTheRemoteFactor) {
    AdsHostOptions options;
    // A single unit makes sure that unit 0 is the one shown, whose id the ad_id check is built
    // from.
    options.units = {{AdPlacement::Inter_QLM, 1}};
    AdsHost host(options);
    host.remote->ecpm_percentage = 50;
    host.ads().ShowInterstitial(nullptr, AdPlacement::Inter_QLM, "Box");
    host.StepSeconds(1.5);
    ASSERT_EQ(host.events->revenues.size(), 1u);
    const AdRevenueRecord& record = host.events->revenues[0];
    EXPECT_EQ(record.ad_platform, "Pangle");
    EXPECT_EQ(record.mediation_platform, "topon");
    EXPECT_EQ(record.ad_appid, "");
    EXPECT_EQ(record.ad_id, "net_" + AdsHost::Id(AdPlacement::Inter_QLM, 0));
    EXPECT_EQ(record.ad_type, SolarAdType::Interstitial);
    // The remote factor of 50 is already included here, as it was set before the show.
    EXPECT_DOUBLE_EQ(record.ad_ecpm, 0.001);
    EXPECT_EQ(record.currency_type, "USD");
    EXPECT_TRUE(record.is_rendered);
    EXPECT_TRUE(host.events->forwarded.empty());
}

TEST(TopOn, WithOnlyTheTrackerSwitchOnTheImpressionIsHandedOverAlone) {
    AdsHostOptions options;
    options.units = {{AdPlacement::Reward_QLM, 1}};
    AdsHost host(options);
    host.asset->TrackMaxAdIAI = false;
    host.asset->TrackAdImpressionByPangle = true;
    host.ads().ShowRewardedVideo(nullptr, AdPlacement::Reward_QLM, "Coin", true);
    host.StepSeconds(1.5);
    EXPECT_TRUE(host.events->revenues.empty());
    ASSERT_EQ(host.events->forwarded.size(), 1u);
    // The text carries the network's number, not its name; 50 is the id that the table above maps
    // to "Pangle".
    EXPECT_NE(host.events->forwarded[0].find("\"network_firm_id\":50"), std::string::npos);
}

// Each unit ends only the request it shows, though every unit hears every close.
TEST(TopOn, TheCloseOfOneUnitsAdEndsOnlyItsOwnRequest) {
    AdsHostOptions options;
    options.units = {{AdPlacement::Inter_QLM, 2}};
    AdShowStep first;
    first.close_after = 1.0;
    AdShowStep second;
    second.close_after = 2.0;
    options.scripts[AdsHost::Id(AdPlacement::Inter_QLM, 0)].shows = {first};
    options.scripts[AdsHost::Id(AdPlacement::Inter_QLM, 1)].shows = {second};
    AdsHost host(options);
    std::vector<Result> a;
    std::vector<Result> b;
    host.ads().ShowInterstitial(host.Into(a), AdPlacement::Inter_QLM, "Box");
    // Lets the first request take unit 0 before the second arrives and takes unit 1.
    host.Step(2);
    host.ads().ShowInterstitial(host.Into(b), AdPlacement::Inter_QLM, "Succ");
    // The first ad closes after 1 s, the second 2 s after its own, later show. At about 1.5 s just
    // one has closed, and both units have heard it; another second brings the other close.
    host.StepSeconds(1.5);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_TRUE(b.empty());
    host.StepSeconds(1.0);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_TRUE(b[0].shown);
    EXPECT_EQ(host.events->Count("TopOn_Show_inter_Box"), 1);
    EXPECT_EQ(host.events->Count("TopOn_Show_inter_Succ"), 1);
    EXPECT_EQ(SGame::User().InterWatchCount.Value(), 2);
}

TEST(TopOn, ABannerImpressionOfAnotherIdCountsButEndsNothing) {
    AdsHostOptions options;
    options.units = {{AdPlacement::Banner, 1}};
    // The unit's own load takes 30 s, so its request is still waiting when the banner of a
    // different id appears.
    options.scripts[AdsHost::Id(AdPlacement::Banner, 0)].loads = {{true, 30.0}};
    AdsHost host(options);
    std::vector<Result> results;
    host.ads().ShowBanner(host.Into(results));
    host.Step(2);
    host.sdk().LoadBanner("f0000000000001", 1080, 150, 1080, true);
    host.sdk().ShowBannerAtBottom("f0000000000001");
    host.Step(3);
    EXPECT_EQ(host.events->Count("TopOn_show_all_banner"), 1);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(host.ads().Tasks().size(), 1u);
    // The waiting banner is a task, yet not a full-screen one, so it doesn't count here.
    EXPECT_FALSE(host.ads().HasFullScreenRunningTask());
}

}  // namespace
