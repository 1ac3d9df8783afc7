#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/signal.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

TEST(Signal, CallsInSubscriptionOrderAndIsSafeToChangeWhileEmitting) {
    Signal<int> signal;
    std::vector<std::string> heard;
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
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "c2", "late2"}));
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
    world.step(clock.next_delta());
    signal.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(signal.empty());
}

}  // namespace
}  // namespace engine
