/*
 * Checks the bridge that runs posted work on a user-interface thread of its own, and the Android
 * handles and locale it gives out.
 */
#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/platform/platform.hpp"
#include "sdk/bridge/native_bridge.hpp"

namespace {

TEST(NativeBridge, WorkRunsOnItsOwnThreadInPostingOrder) {
    engine::TestHost host;
    NativeBridge& bridge = NativeBridge::Get();
    std::vector<int> order;  // written on the user-interface thread, read after wait_ui_idle
    bool on_ui = false;
    // Holding the thread lets all five pieces queue up before the first one runs.
    bridge.hold_ui_thread(true);
    for (int i = 0; i < 5; ++i) {
        bridge.run_on_ui_thread([&order, &on_ui, &bridge, i] {
            order.push_back(i);
            on_ui = bridge.on_ui_thread();
        });
    }
    // Waiting here could never end, so the bridge throws instead.
    EXPECT_THROW(bridge.wait_ui_idle(), std::logic_error) << "held with work waiting";
    bridge.hold_ui_thread(false);
    // Must come before the reads below: the vector and the flag are shared between two threads
    // without a lock.
    bridge.wait_ui_idle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(on_ui);
    EXPECT_FALSE(bridge.on_ui_thread());
}

TEST(NativeBridge, HandlesOnlyOnAndroidAndTheLocaleFromTheDevice) {
    engine::TestHost host;
    NativeBridge& bridge = NativeBridge::Get();
    EXPECT_FALSE(bridge.current_activity().has_value());
    engine::platform::DeviceInfo device;
    device.platform = "Android";
    device.system_language = "French";
    device.country_code = "FR";
    engine::platform::set_device_info(device);
    const auto activity = bridge.current_activity();
    ASSERT_TRUE(activity.has_value());
    EXPECT_TRUE(bridge.application_context(*activity).has_value());
    const auto locale = bridge.default_locale();
    ASSERT_TRUE(locale.has_value());
    // The device gives the language by its English name and the bridge turns it into a code.
    EXPECT_EQ(locale->language, "fr");
    EXPECT_EQ(locale->country, "FR");
}

}  // namespace
