#include <gtest/gtest.h>

#include "app/app_host.hpp"
#include "app/launch/launch.hpp"
#include "sdk/ads/mediation_sdk.hpp"

namespace {

// The first frame at which the stand-in saw `op`, or -1.
std::int64_t FirstCall(const std::string& op) {
    for (const SdkCall& call : MediationSdk::Get().Calls()) {
        if (call.op == op) {
            return call.frame;
        }
    }
    return -1;
}

// At a cold start the splash is only loaded, and the launch cover waits for it; the banner is
// asked for once the cover has gone.
TEST(BannerAtStartUp, TheBannerIsAskedForOnceTheLaunchCoverHasStoppedWaitingForTheSplash) {
    AppHost app;
    app.Start();
    bool covered = false;
    std::int64_t coverGone = -1;
    ASSERT_TRUE(app.host->step_until(
        [&] {
            if (Launch::Instance() != nullptr) {
                covered = true;
            } else if (covered && coverGone < 0) {
                coverGone = app.host->world().time().frame;
            }
            return FirstCall("banner.show") >= 0;
        },
        60 * 20));
    const std::int64_t splash = FirstCall("splash.load");
    ASSERT_GE(splash, 0);
    ASSERT_GE(coverGone, 0);
    EXPECT_LT(splash, coverGone);
    EXPECT_GE(FirstCall("banner.show"), coverGone);
}

}  // namespace
