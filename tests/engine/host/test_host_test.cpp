/*
 * Checks the test host that runs a world without a real device: it steps frames, taps the UI by
 * path or by object, and records sounds and vibrations for inspection. The tests build small
 * scenes in the host's world, act through the host, then read its records. Ending a host matters
 * too: stored data must not reach the next one, and calls by name that found no method are
 * reported at that point.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/host/test_host.hpp"
#include "engine/platform/platform.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/ui.hpp"

namespace engine {
namespace {

TEST(TestHost, ClicksButtonsThroughThePointerPath) {
    TestHost host;
    World& world = host.world();
    GameObject& canvas = world.create_object_with<ui::RectTransform>("Canvas");
    canvas.add_component<ui::Canvas>();
    GameObject& button_object =
        world.create_object_with<ui::RectTransform>("Button", &canvas.transform());
    auto& rect = static_cast<ui::RectTransform&>(button_object.transform());
    // Both anchors at the centre and a size of 200 by 100 put the button mid-canvas, which leaves
    // the point (5, 5) used further down outside it.
    rect.set_anchors(Vec2(0.5f), Vec2(0.5f));
    rect.set_size_delta(Vec2(200, 100));
    button_object.add_component<ui::Image>();
    ui::Button& button = button_object.add_component<ui::Button>();
    int clicks = 0;
    button.on_click.add_listener([&] { ++clicks; });
    host.step();

    const auto tap = host.click("Canvas/Button");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(tap.on_target);
    EXPECT_EQ(tap.reached, "Canvas/Button");
    EXPECT_EQ(tap.handlers, 1u);
    // With no listener left, the count must stay at 1 for the rest of the test, whatever is
    // tapped.
    button.on_click.remove_all_listeners();
    EXPECT_EQ(host.click(button_object).handlers, 0u);  // reached, but wired to nothing
    EXPECT_FALSE(host.click("Canvas/Nothing").found);
    // Press and release each get a frame of their own, since pointer events take effect in the
    // next step.
    host.press(Vec2(5, 5));  // off the button
    host.step();
    host.release(Vec2(5, 5));
    host.step();
    EXPECT_EQ(clicks, 1);
}

TEST(TestHost, RecordsTheDeviceAndStartsEachHostClean) {
    {
        TestHost host;
        KeyValueStore::current()->set_int("k", 1);
        platform::haptics().vibrate(10, 20);
        GameObject& speaker = host.world().create_object("speaker");
        auto clip = std::make_shared<AudioClip>(AudioClip{"beep", 0.5, ""});
        speaker.add_component<AudioSource>(clip).play();
        EXPECT_EQ(host.platform().haptics->vibrations.size(), 1u);
        ASSERT_EQ(host.audio().plays.size(), 1u);
        EXPECT_EQ(host.audio().plays[0].clip, "beep");
        host.step_seconds(1.0);
        // Real time is counted in whole microseconds, so one second reads 1'000'000.
        EXPECT_EQ(host.world().time().real_time, 1'000'000);
    }
    // Made after the first host's scope has closed, so anything found here would have leaked from
    // it. The frame number is -1 until the first step.
    TestHost next;
    EXPECT_FALSE(next.store().has_key("k"));
    EXPECT_TRUE(next.platform().haptics->vibrations.empty());
    EXPECT_EQ(next.world().time().frame, -1);
}

// Declares no methods, so a call by name on it finds nothing.
class Quiet : public ComponentBase<Quiet> {};

TEST(TestHost, FailsTheTestInWhichACallByNameFindsNoMethod) {
    std::vector<std::string> faults;
    // Replaces the reporter that the test program installs, which would fail this very test;
    // faults are collected instead.
    auto previous =
        TestHost::set_failure_reporter([&](std::string_view fault) { faults.emplace_back(fault); });
    {
        TestHost host;
        auto& quiet = host.world().create_object("Panel").add_component<Quiet>();
        EXPECT_FALSE(quiet.call_method("OnClickClose"));
        // No frame is stepped after this, yet the miss must still be among the faults reported.
        quiet.invoke("ShowNoThank", 1.0f);
        EXPECT_TRUE(faults.empty());  // reported when the host ends, with the test still running
    }
    // Put back before the assertion below, which leaves the test when it fails and would otherwise
    // skip the restore. The list captured by reference is also about to go out of scope.
    TestHost::set_failure_reporter(previous);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("\"OnClickClose\" on Panel"), std::string::npos);
    EXPECT_NE(faults[1].find("\"ShowNoThank\" on Panel"), std::string::npos);
}

}  // namespace
}  // namespace engine
