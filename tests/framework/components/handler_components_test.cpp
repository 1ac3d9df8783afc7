/*
 * Each test adds a relay component to an object in a test host, subscribes lambdas that append to
 * one list, then fires the component and compares the list. Calls go both straight to the C++
 * method and through call_method by name, so a wrong registered name fails here as well.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "framework/components/animation_event.hpp"
#include "framework/components/renderer_visible_event.hpp"

namespace {

using ::testing::ElementsAre;

TEST(HandlerComponentsTest, AnimationEventRelaysEachReportToItsList) {
    engine::TestHost host;
    auto& relay = host.world().create_object("Clip").add_component<AnimationEvent>();
    std::vector<std::string> heard;
    relay.onAnimEvent.add_listener([&](int id) { heard.push_back("event " + std::to_string(id)); });
    relay.onAnimFinished.add_listener([&] { heard.push_back("finished"); });
    // The payload is written into the entry, so one ordered list shows which event fired, with
    // what argument and in what order.
    relay.onAnimFinishedMsgid.add_listener(
        [&](int id) { heard.push_back("id " + std::to_string(id)); });
    relay.onAnimFinishedMsg.add_listener(
        [&](const std::string& m) { heard.push_back("msg " + m); });
    relay.onCloseAnimEnd.add_listener([&] { heard.push_back("closed"); });

    relay.OnAnimEvent(4);
    relay.call_method("OnAnimFinished");  // as an animator's timeline event calls it
    relay.OnAnimFinishedMsgid(7);
    relay.OnAnimFinishedMsg("done");
    relay.call_method("OnCloseAnimEnd");

    EXPECT_THAT(heard, ElementsAre("event 4", "finished", "id 7", "msg done", "closed"));
}

TEST(HandlerComponentsTest, RendererVisibleEventPassesVisibilityOnOnceInAScene) {
    // Built on the stack with no object or host, the component still has its flag set; the one
    // added to a scene object below reads false as soon as add_component returns.
    RendererVisibleEvent loose;
    EXPECT_TRUE(loose.UseBoundTestInEditor);

    engine::TestHost host;
    auto& visible = host.world().create_object("Card").add_component<RendererVisibleEvent>();
    EXPECT_FALSE(visible.UseBoundTestInEditor);
    std::vector<std::string> heard;
    visible.onBecameVisible.add_listener([&] { heard.push_back("visible"); });
    visible.onBecameInvisible.add_listener([&] { heard.push_back("invisible"); });

    visible.call_method("OnBecameVisible");
    visible.OnBecameInvisible();

    EXPECT_THAT(heard, ElementsAre("visible", "invisible"));
}

}  // namespace
