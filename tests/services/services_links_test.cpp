#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "services/ads/ads.hpp"
#include "services/analytics/wire.hpp"

namespace {

// The wire lines of `wire` that are in `wanted`, in the order sent.
std::vector<std::string> Only(const std::string& wire, const std::set<std::string>& wanted) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= wire.size()) {
        const std::size_t end = std::min(wire.find("; ", start), wire.size());
        const std::string line = wire.substr(start, end - start);
        if (wanted.contains(line)) {
            lines.push_back(line);
        }
        start = end + 2;
    }
    return lines;
}

// The shipped game: an interstitial shown by the mediation stand-in, from the request to the
// player's close, reaches the analytics services by the routes of the funnel.
TEST(AdsToAnalytics, AShownInterstitialSendsTheFunnelOnItsRoutes) {
    ServicesHost app(ServicesHost::Immediate());
    app.Start();
    app.host().step_seconds(5.0);  // the ads have started and loaded
    SGame::SetCurrentLevel(3);
    SGame::User().ShowInterstitialSuccCount.SetValue(5);
    app.events->Clear();
    bool shown = false;
    Ads::Instance()->ShowInterstitial(
        [&](bool isShowSucc, bool, Advertiser) { shown = isShowSucc; }, AdPlacement::Inter_QLM,
        "Succ");
    app.host().step_seconds(5.0);
    ASSERT_TRUE(shown);
    const std::set<std::string> funnel = {
        "ga Ad:inter_click",     "rev request_ad_int",    "app request_ad_int_TopOn",
        "rev ad_inter_watch",    "rev ad_inter_watch1",   "ga Ad:inter_show:start:TopOn",
        "ga Ad:inter_show:succ", "app show_ad_int_TopOn", "rev show_ad_int6",
        "app inter_lv3_shownid0"};
    EXPECT_EQ(Only(Wire(*app.events), funnel),
              (std::vector<std::string>{"ga Ad:inter_click", "rev request_ad_int",
                                        "app request_ad_int_TopOn", "rev ad_inter_watch",
                                        "rev ad_inter_watch1", "ga Ad:inter_show:start:TopOn",
                                        "ga Ad:inter_show:succ", "app show_ad_int_TopOn",
                                        "rev show_ad_int6", "app inter_lv3_shownid0"}))
        << Wire(*app.events);
    EXPECT_EQ(SGame::User().ShowInterstitialSuccCount.Value(), 6);
}

}  // namespace
