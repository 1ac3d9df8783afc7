/*
 * Checks that a signal calls its subscribers in the order they connected, and keeps doing so when
 * a callback connects, disconnects or throws during the emission. Callbacks record what they heard
 * in a list or a counter, and the expectations compare that record after each emit. The last case
 * ties a subscription to a scene object, so it also needs a world and a clock to step it.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/signal.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

TEST(Signal, CallsInSubscriptionOrderAndIsSafeToChangeWhileEmitting) {
    Signal<int> signal;
    std::vector<std::string> heard;
    // Captured by reference in the first callback and filled in by the second connect, so it holds
    // the real id by the time emit runs.
    Signal<int>::Id second = 0;
    signal.connect([&](int v) {
        heard.push_back("a" + std::to_string(v));
        signal.disconnect(second);  // removed later in this same emission: not called
        signal.connect([&](int w) { heard.push_back("late" + std::to_string(w)); });
    });
    second = signal.connect([&](int v) { heard.push_back("b" + std::to_string(v)); });
    signal.connect([&](int v) { heard.push_back("c" + std::to_string(v)); });
    signal.emit(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "c1"}));
    heard.clear();
    signal.emit(2);
    // Two late subscribers exist by now, but only the one added during the first emission is
    // heard: one connected while emitting waits for the next emit.
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "c2", "late2"}));
}

TEST(Signal, AThrowingSubscriberIsLoggedOnceAndTheRestStillRun) {
    auto recorder = std::make_shared<log::Recorder>();
    log::add_sink(recorder);
    Signal<> signal;
    std::vector<std::string> heard;
    signal.connect([&] { heard.push_back("a"); });
    const Signal<>::Id thrower = signal.connect([&] {
        heard.push_back("thrower");
        throw std::runtime_error("boom");
    });
    signal.connect([&] { heard.push_back("c"); });
    signal.emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "thrower", "c"}));
    EXPECT_EQ(recorder->count("boom"), 1u);
    signal.disconnect(thrower);
    heard.clear();
    signal.emit();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
    log::remove_sink(recorder);
}

TEST(Signal, SubscriptionsOfADestroyedOwnerAreDropped) {
    World world;
    FixedStep clock(60);
    GameObject& owner = world.create_object("owner");
    Signal<> signal;
    int calls = 0;
    signal.connect(owner, [&] { ++calls; });
    signal.emit();
    world.destroy(owner);
    // The object is destroyed and a frame stepped before the second emit, so calls stays at 1.
    world.step(clock.next_delta());
    signal.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(signal.empty());
}

}  // namespace
}  // namespace engine
