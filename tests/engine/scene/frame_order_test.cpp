/*
 * Steps a World with a clock made for 60 frames a second and checks what runs when within a frame.
 * In the first test a system and a component write to one shared log, so engine phases and
 * component hooks land in a single list that is compared in full. The other tests check that
 * posted calls wait for the next step, and how game time and real time part under scaling and
 * pausing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/host/fixed_step.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// PhaseProbe and Hooks write through this without a null check, so it must point at a live vector
// during any step that runs them.
std::vector<std::string>* g_log = nullptr;

// A system that notes every phase it is run in.
class PhaseProbe final : public System {
  public:
    explicit PhaseProbe(World&) {}
    static std::vector<FramePhase> phases() { return {kFrameOrder.begin(), kFrameOrder.end()}; }
    void run(FramePhase phase) override { g_log->push_back(std::string(phase_name(phase))); }
};

class Hooks : public ComponentBase<Hooks> {
  public:
    Hooks() { register_method("Later", &Hooks::later); }
    void start() override {
        g_log->push_back("hook:start");
        // A zero delay does not call at once: the entry is expected later in this same frame,
        // after the routines phase.
        invoke("Later", 0.0f);
    }
    void update() override { g_log->push_back("hook:update"); }
    void late_update() override { g_log->push_back("hook:late"); }
    void on_destroy() override { g_log->push_back("hook:destroy"); }
    void later() {
        g_log->push_back("hook:delayed");
        // Destruction is deferred, so late_update still runs on this object before its destroy
        // hook.
        world().destroy(game_object());
    }
};

// The probe is made before the delayed-call system, so it notes that phase first.
TEST(FrameOrder, PhasesRunInTheDocumentedOrderWithTheWorldsOwnWorkInsideThem) {
    std::vector<std::string> log;
    g_log = &log;
    World world;
    FixedStep clock(60);
    world.system<PhaseProbe>();
    world.create_object("h").add_component<Hooks>();
    world.step(clock.next_delta());
    g_log = nullptr;

    const std::vector<std::string> expected = {
        "clocks",       "main-thread queue",
        "scene loads",  "pointer input",
        "hook:start",   "start",
        "hook:update",  "update",
        "routines",     "delayed calls",
        "hook:delayed", "tweens",
        "hook:late",    "late update",
        "animation",    "user interface",
        "end of frame", "hook:destroy",
        "destroy",
    };
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, PostedCallsRunInTheNextFramesQueueStep) {
    World world;
    FixedStep clock(60);
    int ran = 0;
    world.post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    world.step(clock.next_delta());
    EXPECT_EQ(ran, 1);
}

TEST(FrameOrder, FixedStepFramesFallOnWholeMicroseconds) {
    World world;
    FixedStep clock(60);
    for (int i = 0; i <= 30; ++i) {
        world.step(clock.next_delta());
    }
    // The first step is frame 0 at time 0, so 31 steps end on frame 30, at 30/60 s = 500000
    // microseconds.
    EXPECT_EQ(world.time().frame, 30);
    EXPECT_EQ(world.time().time, 500000);
    world.set_time_scale(0.5);
    world.step(clock.next_delta());
    EXPECT_EQ(world.time().real_time, fixed_step_time(31, 60));
    EXPECT_EQ(world.time().delta, (fixed_step_time(31, 60) - fixed_step_time(30, 60)) / 2);
    world.set_paused(true);
    const Micros before = world.time().time;
    world.step(clock.next_delta());
    EXPECT_EQ(world.time().time, before) << "game time stops in the background";
    EXPECT_EQ(world.time().real_time, fixed_step_time(32, 60));
}

}  // namespace
}  // namespace engine
