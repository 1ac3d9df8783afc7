/*
 * Checks the platform services, which sit behind process-wide accessors such as
 * platform::haptics(). A test installs recorders in their place, calls through the accessors and
 * reads what the recorders kept; a reset puts quiet defaults back. Because services, reachability
 * and device info are shared state, the fixture resets them after each test.
 */
#include "engine/platform/platform.hpp"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/platform/recorders.hpp"

namespace {

namespace platform = engine::platform;

class PlatformTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too, so an installed recorder or a changed device does not
    // carry over into the next test.
    ~PlatformTest() override { platform::reset(); }
};

TEST_F(PlatformTest, InstalledRecordersRecordWhatIsAsked) {
    const auto recorders = platform::Recorders::install();
    platform::haptics().vibrate(40, 128);
    platform::haptics().vibrate_default();
    platform::haptics().cancel();
    platform::url_opener().open_url("https://example.org/privacy");
    platform::toasts().show_toast("Saved", false);
    platform::toasts().show_toast("No connection", true);
    platform::review_requests().request_review();

    using Vibration = platform::HapticsRecorder::Vibration;
    // The default vibration is recorded as zeros with the last field true, which tells it apart
    // from a timed one such as 40, 128.
    EXPECT_THAT(recorders.haptics->vibrations,
                ::testing::ElementsAre(Vibration{40, 128, false}, Vibration{0, 0, true}));
    EXPECT_EQ(recorders.haptics->cancels, 1);
    EXPECT_TRUE(platform::haptics().has_vibrator());
    EXPECT_THAT(recorders.urls->urls, ::testing::ElementsAre("https://example.org/privacy"));
    using Toast = platform::ToastRecorder::Toast;
    EXPECT_THAT(recorders.toasts->shown,
                ::testing::ElementsAre(Toast{"Saved", false}, Toast{"No connection", true}));
    EXPECT_EQ(recorders.reviews->requests, 1);
}

TEST_F(PlatformTest, ResetPutsBackNullServicesAndDefaults) {
    const auto recorders = platform::Recorders::install();
    platform::set_network_reachability(platform::NetworkReachability::NotReachable);
    platform::DeviceInfo phone;
    phone.platform = "Android";
    phone.country_code = "BR";
    platform::set_device_info(phone);
    EXPECT_EQ(platform::device_info().platform, "Android");
    EXPECT_EQ(platform::network_reachability(), platform::NetworkReachability::NotReachable);

    // Both ways of resetting: the platform's own and the game statics' (the test host's).
    for (const bool through_statics : {false, true}) {
        // The reset at the end of the first pass drops the recorder, so the second pass has to
        // install it again to have something to remove.
        platform::set_haptics(recorders.haptics);
        platform::set_network_reachability(platform::NetworkReachability::ViaCarrier);
        through_statics ? engine::StaticRegistry::reset_all() : platform::reset();
        platform::haptics().vibrate(10, 1);
        EXPECT_FALSE(platform::haptics().has_vibrator());
        // The local `recorders` keeps the recorder alive past the reset. Its empty list shows that
        // the vibrate call above went to another service.
        EXPECT_TRUE(recorders.haptics->vibrations.empty());
        EXPECT_EQ(platform::network_reachability(), platform::NetworkReachability::ViaLocalArea);
        EXPECT_EQ(platform::device_info().platform, "Linux");
    }
}

// Off a device nothing opens a link or a review: both are only logged, never run.
TEST_F(PlatformTest, WithoutADeviceLinksAndReviewsAreOnlyLogged) {
    auto logs = std::make_shared<engine::log::Recorder>();
    engine::log::add_sink(logs);
    platform::url_opener().open_url("mailto:a@b.example?subject=Hi%21");
    platform::review_requests().request_review();
    engine::log::remove_sink(logs);
    // The address is expected in the log exactly as passed: %21 is not decoded.
    EXPECT_EQ(logs->count("open URL: mailto:a@b.example?subject=Hi%21"), 1u);
    EXPECT_EQ(logs->count("in-app review requested"), 1u);
}

}  // namespace
