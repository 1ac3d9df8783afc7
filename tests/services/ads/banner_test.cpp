#include <gtest/gtest.h>

#include "ads_host.hpp"
#include "services/ads/banner_ad.hpp"

namespace {

AdsHostOptions BannerOnly() {
    AdsHostOptions options;
    options.units = {{AdPlacement::Banner, 1}};
    return options;
}

// The frames at which the banner was asked for (each ask reaches the unit's show).
std::vector<std::int64_t> Asks(AdsHost& host) {
    std::vector<std::int64_t> frames;
    for (const SdkCall& call : host.sdk().Calls()) {
        if (call.op == "banner.status") {
            frames.push_back(call.frame);
        }
    }
    return frames;
}

class BannerAsks : public ::testing::Test {
  protected:
    void Start(AdsHostOptions options, bool remote_ready = true) {
        host = std::make_unique<AdsHost>(std::move(options));
        host->remote->game_analytics_ready = remote_ready;
        SGame::SetCurrentLevel(1);
        host->world().create_object("BannerAd").add_component<BannerAd>();
    }
    std::unique_ptr<AdsHost> host;
};

// A banner whose only load failed before it was shown ends its ask, so the retry a second
// later finds the banner that was loaded again meanwhile.
TEST_F(BannerAsks, AFailedFirstLoadEndsTheAskAndTheRetryShowsTheBanner) {
    AdsHostOptions options = BannerOnly();
    options.scripts[AdsHost::Id(AdPlacement::Banner, 0)].loads = {{false, 0.0}, {true, 0.2}};
    Start(options);
    host->StepSeconds(3.0);
    EXPECT_EQ(Asks(*host).size(), 2u);
    EXPECT_EQ(host->sdk().CallCount("banner.load"), 2u);
    EXPECT_EQ(host->sdk().CallCount("banner.show"), 1u);
    EXPECT_FALSE(BannerAd::Instance()->IsRequiring());
    EXPECT_TRUE(host->ads().Tasks().empty());
    EXPECT_TRUE(Ads::CanShowBanner());
    EXPECT_EQ(host->events->Count("TopOn_show_all_banner"), 1);
}

// Failed answers are asked again a second later: the one-second timer, the two walk steps of
// the one-unit chain and the frame of the answer.
TEST_F(BannerAsks, FailuresAreAskedAgainEverySecondAndThreeFrames) {
    AdsHostOptions options = BannerOnly();
    options.stand_in.fill = 0.0;
    Start(options);
    host->StepSeconds(5.0);
    const std::vector<std::int64_t> asks = Asks(*host);
    ASSERT_GE(asks.size(), 4u);
    for (std::size_t i = 1; i < asks.size(); ++i) {
        EXPECT_EQ(asks[i] - asks[i - 1], 63) << i;
    }
}

TEST_F(BannerAsks, TheFirstAskWaitsForTheRemoteValuesAndTheStartLevel) {
    Start(BannerOnly(), false);
    host->asset->BannerStartLevel = 5;
    SGame::SetCurrentLevel(3);
    host->StepSeconds(1.0);
    EXPECT_TRUE(Asks(*host).empty());
    host->remote->game_analytics_ready = true;
    host->StepSeconds(1.0);
    EXPECT_TRUE(Asks(*host).empty());
    SGame::SetCurrentLevel(5);
    const std::int64_t reached = host->frame();
    host->StepSeconds(1.0);
    ASSERT_EQ(Asks(*host).size(), 1u);
    // The wait ends in the next routines step, and the walk's first step is a frame later.
    EXPECT_EQ(Asks(*host)[0], reached + 2);
    EXPECT_TRUE(host->app.host->log().contains("[BannerAd] Require"));
}

TEST_F(BannerAsks, WithShowAdOffNothingIsAskedUnlessShowIsCalled) {
    Start(BannerOnly());
    host->remote->show_ad = false;
    host->StepSeconds(2.0);
    EXPECT_TRUE(Asks(*host).empty());
    host->remote->show_ad = true;
    BannerAd::Instance()->Show();
    host->StepSeconds(1.0);
    EXPECT_EQ(Asks(*host).size(), 1u);
}

TEST_F(BannerAsks, TheNoAdsOptionHidesTheBannerAndStopsAsking) {
    Start(BannerOnly());
    host->StepSeconds(1.0);
    ASSERT_EQ(host->sdk().CallCount("banner.show"), 1u);
    SGame::User().IsNoAds.SetValue(true);
    EXPECT_EQ(host->sdk().CallCount("banner.hide"), 1u);
    EXPECT_FALSE(Ads::CanShowBanner());
    BannerAd::Instance()->Require();
    host->StepSeconds(1.0);
    EXPECT_EQ(Asks(*host).size(), 1u);
}

}  // namespace
