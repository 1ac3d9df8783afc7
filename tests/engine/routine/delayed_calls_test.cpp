/*
 * Checks calls by method name after a delay: their order, cancelling, repeating and the refusal of
 * unknown names. The component registers its methods by name, and each notes the frame it ran in.
 * The fixture's host steps the world frame by frame, so a delay shows as a frame number.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace engine {
namespace {

class Caller : public ComponentBase<Caller> {
  public:
    Caller() {
        register_method("Ping", &Caller::ping);
        register_method("Pong", &Caller::pong);
    }
    void ping() { calls->push_back("ping@" + std::to_string(world().time().frame)); }
    void pong() { calls->push_back("pong@" + std::to_string(world().time().frame)); }
    // Kept outside the component, so that it can be read after the component is gone.
    std::vector<std::string>* calls = nullptr;
};

class DelayedCallsTest : public ::testing::Test {
  protected:
    // `host` is declared before `caller`, which is built from its world. `calls` comes last, so
    // its address is handed over in the body, once it exists.
    DelayedCallsTest() : caller(host.world().create_object("caller").add_component<Caller>()) {
        caller.calls = &calls;
        host.step();  // frame 0
    }
    TestHost host;
    Caller& caller;
    std::vector<std::string> calls;
};

TEST_F(DelayedCallsTest, RunOnTheFrameTheirDelayElapsesInDueOrder) {
    caller.invoke("Pong", 0.5f);
    caller.invoke("Ping", 0.25f);
    EXPECT_TRUE(caller.is_invoking("Ping"));
    host.step(30);  // frames 1..30
    // At 60 frames a second, 0.25 s is 15 frames and 0.5 s is 30. Ping was asked for second but is
    // due first.
    EXPECT_EQ(calls, (std::vector<std::string>{"ping@15", "pong@30"}));
    EXPECT_FALSE(caller.is_invoking());
}

TEST_F(DelayedCallsTest, CancelByNameLeavesTheOthers) {
    caller.invoke("Ping", 0.1f);
    caller.invoke("Pong", 0.1f);
    caller.invoke("Ping", 0.2f);
    caller.cancel_invoke("Ping");
    EXPECT_FALSE(caller.is_invoking("Ping"));
    EXPECT_TRUE(caller.is_invoking("Pong"));
    host.step(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"pong@6"}));
}

TEST_F(DelayedCallsTest, RepeatingCallsKeepTheirRateAndSurviveDisablingButNotDestruction) {
    caller.invoke_repeating("Ping", 0.1f, 0.1f);
    caller.set_enabled(false);
    host.step(12);
    // 0.1 s is 6 frames, for the first delay as for the repeats.
    EXPECT_EQ(calls, (std::vector<std::string>{"ping@6", "ping@12"}));
    host.world().destroy(caller.game_object());
    host.step(30);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(DelayedCallsTest, AnUnknownMethodIsRefusedAsAFaultOfTheTest) {
    caller.invoke("Nope", 0.1f);
    EXPECT_FALSE(caller.is_invoking("Nope"));
    EXPECT_TRUE(host.log().contains("no method \"Nope\""));
    EXPECT_EQ(host.log().records.back().level, log::Level::Error);
    // Taken here; left, it would fail this test when the host ends.
    EXPECT_EQ(host.take_missing_methods().size(), 1u);
}

}  // namespace
}  // namespace engine
