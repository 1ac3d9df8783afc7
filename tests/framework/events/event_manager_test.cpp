/*
 * Sends two events through static handlers and per-component listeners, with all of them but the
 * failing and logging handlers writing to one list. Handlers come from factories declared by event
 * name, listeners are registered against a component. The rest checks that a throwing handler does
 * not stop delivery and that listeners disappear with their component.
 */
#include "framework/events/event_manager.hpp"

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace {

using ::testing::ElementsAre;

// Gives handlers built by the capture-free factories a way to reach the test's local list. It must
// be set before an event reaches Counting, and is cleared before the list goes away.
std::vector<std::string>* g_heard = nullptr;

class Failing : public AEvent {
  protected:
    void Run() override { throw std::runtime_error("broken handler"); }
};

class Counting : public AEventOf<int> {
  protected:
    void Run(const int& n) override { g_heard->push_back("handler " + std::to_string(n)); }
};

class Listener : public engine::ComponentBase<Listener> {};

TEST(EventManagerTest, SendsToHandlersThenListenersAndGoesOnAfterAFailure) {
    engine::TestHost host;
    std::vector<std::string> heard;
    g_heard = &heard;
    EventManager::DeclareHandler("win", [] { return std::make_shared<TestEvent>(); });
    EventManager::DeclareHandler("win", [] { return std::make_shared<Failing>(); });
    EventManager::DeclareHandler("score", [] { return std::make_shared<Counting>(); });
    EventManager events;
    auto& a = host.world().create_object("A").add_component<Listener>();
    auto& b = host.world().create_object("B").add_component<Listener>();
    events.Register(a, "win", "OnWin", std::function<void()>([&] { heard.push_back("a"); }));
    // Same component, event and method name as the line before: this second registration is
    // dropped, so "twice" is missing from the expected list.
    events.Register(a, "win", "OnWin", std::function<void()>([&] { heard.push_back("twice"); }));
    events.Register(b, "win", "OnWin", std::function<void()>([&] { heard.push_back("b"); }));
    events.Register(b, "score", "OnScore",
                    std::function<void(const std::any&)>([&](const std::any& v) {
                        heard.push_back("b " + std::to_string(std::any_cast<int>(v)));
                    }));

    events.Send("win");
    events.Send("score", 5);
    EXPECT_THAT(heard, ElementsAre("a", "b", "handler 5", "b 5"));
    EXPECT_TRUE(host.log().contains("test"));
    EXPECT_TRUE(host.log().contains("broken handler"));

    host.world().destroy(b.game_object());
    // The step completes b's destruction. Its two registrations are gone afterwards without an
    // Unregister call, and a's is removed explicitly.
    host.step();
    events.Unregister(a);
    EXPECT_EQ(EventManager::ListenerCount("win"), 0u);
    EXPECT_EQ(EventManager::ListenerCount("score"), 0u);
    g_heard = nullptr;
}

}  // namespace
