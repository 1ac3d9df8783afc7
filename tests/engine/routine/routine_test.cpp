/*
 * Checks coroutine routines: when their waits end, how they nest, and what ends them. Actor holds
 * the routine bodies, which write "what@frame" lines to a trace shared through the fixture; Guard
 * objects inside them write a line when a routine's frame is freed. A test starts a routine on an
 * actor, steps the world by fixed 60th-second frames and compares the trace, so expected values
 * give both the order and the frame. Starting runs a body at once up to its first real wait; later
 * parts run in the world's steps.
 */
#include "engine/routine/routine.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Trace = std::vector<std::string>;

// "what@frame", the frame being the current world's.
void record(Trace* trace, const std::string& what) {
    trace->push_back(what + "@" + std::to_string(World::current().time().frame));
}

// Notes when the routine frame holding it is freed.
struct Guard {
    // Must outlive the routine frame, as the destructor writes through it. The label is held by
    // value, since the frame may be freed long after the call that made it.
    Trace* trace;
    std::string label;
    ~Guard() { record(trace, label); }
};

// The ways in which end_self ends its owner, or just itself, while it is running.
enum class SelfEnd { Destroy, DestroyImmediate, Disable, Deactivate, StopSelf };

class Actor : public ComponentBase<Actor> {
  public:
    Trace* trace = nullptr;
    bool trace_hooks = false;
    std::function<void(Actor&)> in_update;  // runs once, in the next update
    // Lets end_self stop itself. The test fills it in after start_routine has returned, which is
    // in time because end_self first waits a frame.
    RoutineId id;

    void update() override {
        if (trace_hooks) {
            note("update");
        }
        if (in_update) {
            // Taken out and cleared before the call, so the callback may set a new `in_update`
            // without having it wiped, and the function being run is not replaced under itself. A
            // moved-from std::function need not be empty, hence the explicit nullptr.
            auto call = std::move(in_update);
            in_update = nullptr;
            call(*this);
        }
    }
    void late_update() override {
        if (trace_hooks) {
            note("late_update");
        }
    }
    void note(const std::string& what) const { record(trace, what); }

    // Takes its arguments by value, as the other bodies with labels do: the coroutine frame then
    // owns them, while a reference to a temporary would dangle after the first suspension.
    Routine after(RoutineWait wait, std::string label) {
        co_await std::move(wait);
        note(label);
    }

    Routine twice(float seconds) {
        co_await wait_seconds(seconds);
        note("first");
        co_await wait_seconds(seconds);
        note("second");
    }

    Routine every_frame(std::string label) {
        // The loop has no end, so the guard goes when the frame is destroyed from outside: by a
        // stop, by the end of the owner or with the world.
        Guard guard{trace, label + " freed"};
        for (;;) {
            note(label);
            co_await next_frame();
        }
    }

    Routine phases() {
        note("begin");
        co_await end_of_frame();
        note("eof");
        co_await next_frame();
        note("routine");
        co_await end_of_frame();
        note("eof");
        // Asked for while the end of a frame is being handled, so it waits for the end of the next
        // one.
        co_await end_of_frame();
        note("eof again");
    }

    Routine until(RoutineWait::Kind kind, std::function<bool()> condition) {
        // Written before the condition is first tested, so a trace with both "waiting" and "done"
        // in one frame shows that no frame was lost.
        note("waiting");
        RoutineWait wait = kind == RoutineWait::Kind::Until ? wait_until(std::move(condition))
                                                            : wait_while(std::move(condition));
        co_await std::move(wait);
        note("done");
    }

    // With 2 frames, started in frame 0, it notes its label in frames 1 and 2 and is freed in
    // frame 2. The guard is the first local, so its line comes last.
    Routine child(int frames, std::string label) {
        Guard guard{trace, label + " freed"};
        for (int i = 0; i < frames; ++i) {
            co_await next_frame();
            note(label);
        }
    }

    Routine parent() {
        note("parent");
        co_await child(2, "child");
        note("after child");
        // Awaits through run() where the first child was awaited directly; both forms must hold
        // the parent back until the child ends.
        co_await run(child(1, "second child"));
        note("parent end");
    }

    Routine await_moved_from() {
        Routine first = child(1, "child");
        // Moving hands the coroutine over and leaves `first` empty. The child runs once, through
        // `taken`.
        Routine taken = std::move(first);
        co_await std::move(first);  // empty: nothing to run
        note("went on");
        co_await std::move(taken);
        note("end");
    }

    Routine parent_of_long_child() {
        Guard guard{trace, "parent freed"};
        // 100 frames is far more than the test steps, so the stop finds the child still suspended
        // and the parent waiting on it.
        co_await child(100, "child");
        note("unreachable");
    }

    Routine throw_at(std::int64_t frame) {
        // The frame is tested before any wait: given the current frame or an earlier one, the
        // routine throws during its start instead of in a later step.
        while (world().time().frame < frame) {
            co_await next_frame();
        }
        throw std::runtime_error("boom");
    }

    Routine failing_child() {
        // Suspends first, so that the exception rises from a later resume and has to travel
        // through the parent's co_await rather than out of the start.
        co_await next_frame();
        throw std::runtime_error("child failed");
    }

    Routine catching_parent() {
        try {
            co_await failing_child();
        } catch (const std::runtime_error& e) {
            note(std::string("caught ") + e.what());
        }
        // A further wait after the catch shows that the parent is still resumed by the world, not
        // just allowed to finish its handler.
        co_await next_frame();
        note("goes on");
    }

    Routine uncaught_chain() {
        co_await failing_child();
        note("unreachable");
    }

    Routine stop_at(std::int64_t frame, Actor* other, const RoutineId* other_id) {
        while (world().time().frame < frame) {
            co_await next_frame();
        }
        // The id is read through the pointer here, not at the start, because the other routine is
        // started after this one. The pointed-to id must live until this frame.
        engine::stop_routine(*other, *other_id);
        note("stopped other");
    }

    // Ends its own owner in the frame after it starts, then tries to go on. Only locals are
    // touched after the owner may be gone.
    Routine end_self(SelfEnd how, bool then_return) {
        // note() would read `trace` through the actor, which destroy_immediate may already have
        // removed. The copied pointer lives in the routine's frame and stays valid, for the guard
        // too.
        Trace* const out = trace;
        Guard guard{out, "freed"};
        co_await next_frame();
        record(out, "acting");
        switch (how) {
            case SelfEnd::Destroy:
                world().destroy(game_object());
                break;
            case SelfEnd::DestroyImmediate:
                world().destroy_immediate(game_object());
                break;
            case SelfEnd::Disable:
                set_enabled(false);
                break;
            case SelfEnd::Deactivate:
                game_object().set_active(false);
                break;
            case SelfEnd::StopSelf:
                // Stops the routine from inside its own body, so its frame has to survive until
                // the body suspends or returns.
                engine::stop_routine(*this, id);
                break;
        }
        record(out, "went on");
        if (then_return) {
            co_return;
        }
        // With the owner ended or the routine stopped, this wait is not resumed, so "after" must
        // not show up in the trace.
        co_await next_frame();
        record(out, "after");
    }
};

// Names a parameterised case after its `name` field.
struct CaseName {
    // Used by GoogleTest to build test names, so the `name` fields must be unique within a suite
    // and hold just letters, digits and underscores.
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& param_info) const {
        return param_info.param.name;
    }
};
constexpr CaseName case_name;

// Failure messages show a case by its name.
template <class Case>
requires std::is_same_v<decltype(Case::name), const char*>
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class RoutineTest : public ::testing::Test {
  protected:
    // The sink is registered outside the fixture, so TearDown has to take it out again, or later
    // tests would go on writing to this recorder.
    void SetUp() override { log::add_sink(logs); }
    void TearDown() override { log::remove_sink(logs); }

    Actor& make_actor(const std::string& name = "actor", Transform* parent = nullptr) {
        auto& actor = world.create_object(name, parent).add_component<Actor>();
        actor.trace = &trace;
        return actor;
    }
    void step() { world.step(clock.next_delta()); }
    // Runs frames until `frame` has run.
    void step_through(std::int64_t frame) {
        // Does nothing if that frame has already run. step_through(0) on a fresh world runs frame
        // 0, which gives routines started afterwards a known starting time.
        while (world.time().frame < frame) {
            step();
        }
    }

    std::shared_ptr<log::Recorder> logs = std::make_shared<log::Recorder>();
    Trace trace;  // outlives the world: routine frames freed with it write here
    World world;
    FixedStep clock{60};
};

// --- waits in time -------------------------------------------------------------------------------

struct SecondsCase {
    const char* name;
    bool realtime;
    float seconds;
    // The routine starts after this frame and before the next, so its wait is measured from this
    // frame's time.
    std::int64_t start_after_frame;
    double time_scale;
    std::int64_t expected_frame;  // -1: still waiting at frame 200
};

class RoutineSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(RoutineSecondsTest, ResumesOnTheFirstFrameAtOrPastTheDueTime) {
    const SecondsCase& c = GetParam();
    Actor& actor = make_actor();
    // Set before the first frame, so that the whole run is scaled.
    world.set_time_scale(c.time_scale);
    step_through(c.start_after_frame);
    // One body serves both clocks: the wait is built here and handed in, and the routine merely
    // awaits it.
    const RoutineWait wait =
        c.realtime ? wait_seconds_realtime(c.seconds) : wait_seconds(c.seconds);
    engine::start_routine(actor, actor.after(wait, "done"));
    step_through(200);
    if (c.expected_frame < 0) {
        EXPECT_THAT(trace, IsEmpty());
    } else {
        EXPECT_THAT(trace, ElementsAre("done@" + std::to_string(c.expected_frame)));
    }
}

// At 60 frames a second, half a second is 30 frames. Time scale 2 halves that to 15 and scale 0
// keeps scaled time from moving, while realtime waits need 30 frames at either scale. A wait of
// zero or less still ends a frame later: started after frame 5, it ends in frame 6.
INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineSecondsTest,
    ::testing::Values(
        SecondsCase{"half_second_from_frame_0", false, 0.5f, 0, 1.0, 30},
        // 16666 + 500000 = 516666 is exactly frame 31's time; frame 30 (500000) is short of it.
        SecondsCase{"half_second_from_frame_1_ends_on_the_boundary", false, 0.5f, 1, 1.0, 31},
        SecondsCase{"zero_waits_one_frame", false, 0.0f, 5, 1.0, 6},
        SecondsCase{"negative_waits_one_frame", false, -1.0f, 5, 1.0, 6},
        SecondsCase{"scaled_at_time_scale_2", false, 0.5f, 0, 2.0, 15},
        SecondsCase{"scaled_never_ends_at_time_scale_0", false, 0.5f, 0, 0.0, -1},
        SecondsCase{"realtime_at_time_scale_0", true, 0.5f, 0, 0.0, 30},
        SecondsCase{"realtime_at_time_scale_2", true, 0.5f, 0, 2.0, 30},
        SecondsCase{"realtime_zero_waits_one_frame", true, 0.0f, 5, 0.0, 6}),
    case_name);

TEST_F(RoutineTest, ConsecutiveWaitsMeasureFromTheFrameTheyBeganIn) {
    Actor& actor = make_actor();
    step_through(0);
    engine::start_routine(actor, actor.twice(0.5f));
    step_through(100);
    // The second wait begins when the first one ends, in frame 30, so it ends in frame 30 + 30 =
    // 60.
    EXPECT_THAT(trace, ElementsAre("first@30", "second@60"));
}

// --- waits in the frame --------------------------------------------------------------------------

TEST_F(RoutineTest, NextFrameAndEndOfFrameResumeAroundTheUpdateHooks) {
    Actor& actor = make_actor();
    step_through(0);
    // Switched on after frame 0 has run, so that frame leaves no lines.
    actor.trace_hooks = true;
    // Started from update: end_of_frame is this frame's, next_frame the next one's.
    actor.in_update = [](Actor& self) { engine::start_routine(self, self.phases()); };
    step_through(3);
    // The routines step falls between update and late_update, and the end of the frame after
    // late_update. In frame 3 nothing is noted between the two hooks, since the routine is waiting
    // for that frame's end.
    EXPECT_THAT(trace, ElementsAre("update@1", "begin@1", "late_update@1", "eof@1",    //
                                   "update@2", "routine@2", "late_update@2", "eof@2",  //
                                   "update@3", "late_update@3", "eof again@3"));
}

TEST_F(RoutineTest, DueRoutinesResumeInStartOrder) {
    Actor& a = make_actor("a");
    Actor& b = make_actor("b");
    Actor& c = make_actor("c");
    // Started in the order c, a, b, unlike the order of creation, so the trace tells which of the
    // two decides.
    start_routine(c, c.every_frame("c"));
    engine::start_routine(a, a.every_frame("a"));
    engine::start_routine(b, b.every_frame("b"));
    // Starting ran each body up to its first wait; those lines are dropped to leave just the
    // resumes.
    trace.clear();
    step_through(1);
    EXPECT_THAT(trace, ElementsAre("c@0", "a@0", "b@0", "c@1", "a@1", "b@1"));
}

struct ConditionCase {
    const char* name;
    RoutineWait::Kind kind;
    // True for Until and false for While: one test can then drive both kinds by setting the flag
    // to this value or its opposite.
    bool satisfied;  // the flag value that ends the wait
};

class RoutineConditionTest : public RoutineTest,
                             public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(RoutineConditionTest, IsTestedAtOnceThenOncePerRoutinesStep) {
    const ConditionCase& c = GetParam();
    Actor& actor = make_actor();
    step_through(0);

    // Already satisfied: the routine goes on without losing a frame.
    bool flag = c.satisfied;
    int tests = 0;
    // Captures by reference, so the copies of the function held by the routines share this counter
    // and flag.
    std::function<bool()> condition = [&] {
        ++tests;
        return flag;
    };
    engine::start_routine(actor, actor.until(c.kind, condition));
    // Checked without a step in between: the routine has run to its end inside start_routine.
    EXPECT_THAT(trace, ElementsAre("waiting@0", "done@0"));
    EXPECT_EQ(tests, 1);

    trace.clear();
    tests = 0;
    flag = !c.satisfied;
    const RoutineId id = engine::start_routine(actor, actor.until(c.kind, condition));
    step_through(4);
    EXPECT_EQ(tests, 5);  // at once, then frames 1 to 4
    // Changed between frames 4 and 5, so the test in frame 5 is the first to see it. It is the
    // sixth and last, though the world steps on to frame 8.
    flag = c.satisfied;
    step_through(8);
    EXPECT_THAT(trace, ElementsAre("waiting@0", "done@5"));
    EXPECT_EQ(tests, 6);
    EXPECT_FALSE(is_running(id));
}

INSTANTIATE_TEST_SUITE_P(Routine, RoutineConditionTest,
                         ::testing::Values(ConditionCase{"until", RoutineWait::Kind::Until, true},
                                           ConditionCase{"while", RoutineWait::Kind::While, false}),
                         case_name);

// --- nested routines -----------------------------------------------------------------------------

TEST_F(RoutineTest, AnAwaitedRoutineRunsToItsEndInsideItsParent) {
    Actor& actor = make_actor();
    step_through(0);
    const RoutineId id = engine::start_routine(actor, actor.parent());
    step_through(5);
    // A child's end costs no frame: its last line, its freeing and the parent's next line share
    // frame 2. The second child starts there and so notes its line in frame 3.
    EXPECT_THAT(trace,
                ElementsAre("parent@0", "child@1", "child@2", "child freed@2", "after child@2",
                            "second child@3", "second child freed@3", "parent end@3"));
    EXPECT_FALSE(is_running(id));
}

TEST_F(RoutineTest, AwaitingAnEmptyRoutineDoesNothing) {
    Actor& actor = make_actor();
    step_through(0);
    engine::start_routine(actor, actor.await_moved_from());
    step_through(2);
    // Awaiting the empty routine does not suspend, so "went on" still falls in frame 0.
    EXPECT_THAT(trace, ElementsAre("went on@0", "child@1", "child freed@1", "end@1"));
}

TEST_F(RoutineTest, StoppingANestedChainFreesTheInnermostFrameFirst) {
    Actor& actor = make_actor();
    step_through(0);
    const RoutineId id = engine::start_routine(actor, actor.parent_of_long_child());
    step_through(2);
    EXPECT_TRUE(is_running(id));
    // Only the outer routine has an id; stopping it must take the awaited child along.
    engine::stop_routine(actor, id);
    EXPECT_FALSE(is_running(id));
    // The stop comes between frames 2 and 3, when the world's time still reads frame 2. Both
    // frames are freed before stop_routine returns.
    EXPECT_THAT(trace, ElementsAre("child@1", "child@2", "child freed@2", "parent freed@2"));
}

TEST_F(RoutineTest, AChildsExceptionReachesItsParent) {
    Actor& actor = make_actor();
    step_through(0);
    const RoutineId caught = engine::start_routine(actor, actor.catching_parent());
    const RoutineId uncaught = engine::start_routine(actor, actor.uncaught_chain());
    step_through(4);
    EXPECT_THAT(trace, ElementsAre("caught child failed@1", "goes on@2"));
    // Two routines met this exception, but just the one that let it escape is logged.
    EXPECT_EQ(logs->count("child failed"), 1u);
    EXPECT_FALSE(is_running(caught));
    EXPECT_FALSE(is_running(uncaught));
}

// --- lifetime ------------------------------------------------------------------------------------

struct OwnerEndCase {
    const char* name;
    std::function<void(World&, Actor&, RoutineId)> end;
    // 3 if the routine ends within the action, 4 if it still gets one more frame.
    std::int64_t last_tick;  // the action runs between frames 3 and 4
};

class RoutineOwnerEndTest : public RoutineTest,
                            public ::testing::WithParamInterface<OwnerEndCase> {};

TEST_P(RoutineOwnerEndTest, EndsTheRoutineAndFreesItsFrame) {
    const OwnerEndCase& c = GetParam();
    GameObject& root = world.create_object("root");
    // Placed under a root so that a case can switch off the parent and leave the actor's own flags
    // alone.
    Actor& actor = make_actor("actor", &root.transform());
    Actor& bystander = make_actor("bystander");
    const RoutineId id = engine::start_routine(actor, actor.every_frame("tick"));
    const RoutineId other = start_routine(bystander, bystander.every_frame("other"));
    step_through(3);
    // Frame 3 has run and frame 4 has not. Stepping on to 6 afterwards would show any tick too
    // many.
    c.end(world, actor, id);
    step_through(6);

    Trace ticks;
    for (const auto& line : trace) {
        if (line.starts_with("tick")) {
            ticks.push_back(line);
        }
    }
    // "tick freed" must be the last line, in the same frame as the last tick: tick@3 then tick
    // freed@3 for an immediate end, both @4 for a deferred destroy.
    EXPECT_EQ(ticks.back(), "tick freed@" + std::to_string(c.last_tick));
    EXPECT_EQ(ticks[ticks.size() - 2], "tick@" + std::to_string(c.last_tick));
    EXPECT_FALSE(is_running(id));
    EXPECT_TRUE(is_running(other));
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineOwnerEndTest,
    ::testing::Values(
        OwnerEndCase{"disabled", [](World&, Actor& a, RoutineId) { a.set_enabled(false); }, 3},
        OwnerEndCase{"object_deactivated",
                     [](World&, Actor& a, RoutineId) { a.game_object().set_active(false); }, 3},
        OwnerEndCase{"parent_deactivated",
                     [](World&, Actor& a, RoutineId) {
                         // Reaches the root made by the test, so the actor's object goes inactive
                         // through its parent alone.
                         a.transform().parent()->game_object().set_active(false);
                     },
                     3},
        OwnerEndCase{"destroyed_immediately",
                     [](World& w, Actor& a, RoutineId) { w.destroy_immediate(a.game_object()); },
                     3},
        // A deferred destroy lands at the end of the next frame, which still runs the routine.
        OwnerEndCase{"object_destroyed",
                     [](World& w, Actor& a, RoutineId) { w.destroy(a.game_object()); }, 4},
        OwnerEndCase{"component_destroyed", [](World& w, Actor& a, RoutineId) { w.destroy(a); }, 4},
        OwnerEndCase{"stopped", [](World&, Actor& a, RoutineId id) { engine::stop_routine(a, id); },
                     3},
        OwnerEndCase{"all_stopped",
                     [](World&, Actor& a, RoutineId) { engine::stop_all_routines(a); }, 3}),
    case_name);

TEST_F(RoutineTest, StoppingThroughAnotherOwnerDoesNothing) {
    Actor& actor = make_actor("actor");
    Actor& stranger = make_actor("stranger");
    const RoutineId id = engine::start_routine(actor, actor.every_frame("tick"));
    // An id works just together with the owner it was started on. With a stranger the call has no
    // effect.
    stop_routine(stranger, id);
    stop_all_routines(stranger);
    EXPECT_TRUE(is_running(id));
}

struct SelfEndCase {
    const char* name;
    SelfEnd how;
    bool then_return;
    // The frame in which the guard must note the freeing: 1 in each case, the same frame in which
    // the routine acts.
    std::int64_t freed_at;
};

class RoutineSelfEndTest : public RoutineTest, public ::testing::WithParamInterface<SelfEndCase> {};

// The routine runs on to its next co_await (or its end) and no further; its frame is freed
// after its resume has returned, not while it is still on the stack.
TEST_P(RoutineSelfEndTest, EndsAtItsNextSuspension) {
    const SelfEndCase& c = GetParam();
    Actor& actor = make_actor();
    Actor& bystander = make_actor("bystander");
    step_through(0);
    // The body has suspended at its first wait by the time this assignment happens, so `id` is set
    // before frame 1 resumes it.
    actor.id = engine::start_routine(actor, actor.end_self(c.how, c.then_return));
    // Copied out of the actor, which most cases destroy before the checks below.
    const RoutineId id = actor.id;
    const RoutineId other = start_routine(bystander, bystander.every_frame("other"));
    step_through(4);

    Trace own;
    // The bystander's lines are left out; it is there to show that ending one owner from inside
    // the routines step does not disturb the others.
    for (const auto& line : trace) {
        if (!line.starts_with("other")) {
            own.push_back(line);
        }
    }
    // "went on" before "freed" shows that the frame outlived the action on its owner, and the
    // missing "after" that the next wait was not resumed.
    EXPECT_THAT(own, ElementsAre("acting@1", "went on@1", "freed@" + std::to_string(c.freed_at)));
    EXPECT_FALSE(is_running(id));
    EXPECT_TRUE(is_running(other));
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineSelfEndTest,
    ::testing::Values(
        SelfEndCase{"destroy_then_await", SelfEnd::Destroy, false, 1},
        SelfEndCase{"destroy_then_return", SelfEnd::Destroy, true, 1},
        SelfEndCase{"destroy_immediate_then_await", SelfEnd::DestroyImmediate, false, 1},
        SelfEndCase{"destroy_immediate_then_return", SelfEnd::DestroyImmediate, true, 1},
        SelfEndCase{"disable_then_await", SelfEnd::Disable, false, 1},
        SelfEndCase{"deactivate_then_await", SelfEnd::Deactivate, false, 1},
        SelfEndCase{"stop_self_then_await", SelfEnd::StopSelf, false, 1}),
    case_name);

TEST_F(RoutineTest, ARoutineStopsALaterOneBeforeItsTurnInTheSameStep) {
    Actor& stopper = make_actor("stopper");
    Actor& victim = make_actor("victim");
    step_through(0);
    // The stopper starts first, so it runs before the victim in each step.
    RoutineId victim_id;
    // Passes the address of `victim_id` while it is still empty. The next line fills it in, well
    // before the stopper reads it in frame 2.
    const RoutineId stopper_id = start_routine(stopper, stopper.stop_at(2, &victim, &victim_id));
    victim_id = start_routine(victim, victim.every_frame("victim"));
    step_through(4);
    // There is no victim@2: the stop took effect although the victim was due in that same step.
    // Its frame is freed within the stop call, before "stopped other" is noted.
    EXPECT_THAT(trace, ElementsAre("victim@0", "victim@1", "victim freed@2", "stopped other@2"));
    EXPECT_FALSE(is_running(stopper_id));
    EXPECT_FALSE(is_running(victim_id));
}

struct RefusedCase {
    const char* name;
    // Builds an actor in a state in which a routine may not start. It gets the trace as well, so
    // that a body which did run would leave lines.
    std::function<Actor&(World&, Trace&)> make;
};

class RoutineRefusedTest : public RoutineTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RoutineRefusedTest, StartingIsRefusedWithALogLine) {
    Actor& actor = GetParam().make(world, trace);
    // Calling every_frame builds the coroutine but does not run it. Its guard does not exist yet,
    // so discarding the frame leaves no "freed" line either.
    const RoutineId id = engine::start_routine(actor, actor.every_frame("tick"));
    step_through(2);
    EXPECT_FALSE(id);
    EXPECT_THAT(trace, IsEmpty());  // the body never ran, and its frame was freed unrun
    EXPECT_EQ(logs->count("start_routine"), 1u);
}

// Does for a given object what make_actor does for a new one, so that the object can be switched
// off before the component is added.
Actor& actor_on(GameObject& object, Trace& trace) {
    auto& actor = object.add_component<Actor>();
    actor.trace = &trace;
    return actor;
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineRefusedTest,
    ::testing::Values(RefusedCase{"inactive_object",
                                  [](World& in, Trace& notes) -> Actor& {
                                      GameObject& o = in.create_object("off");
                                      o.set_active(false);
                                      return actor_on(o, notes);
                                  }},
                      RefusedCase{"inactive_parent",
                                  [](World& in, Trace& notes) -> Actor& {
                                      // The child stays active itself and is held back by its
                                      // parent alone, so the refusal must look at the state in the
                                      // hierarchy.
                                      GameObject& parent = in.create_object("off");
                                      parent.set_active(false);
                                      return actor_on(
                                          in.create_object("child", &parent.transform()), notes);
                                  }},
                      RefusedCase{"disabled_component",
                                  [](World& in, Trace& notes) -> Actor& {
                                      Actor& a = actor_on(in.create_object("on"), notes);
                                      a.set_enabled(false);
                                      return a;
                                  }},
                      RefusedCase{"template",
                                  [](World& in, Trace& notes) -> Actor& {
                                      return actor_on(in.create_template("template"), notes);
                                  }}),
    case_name);

// --- exceptions ----------------------------------------------------------------------------------

TEST_F(RoutineTest, AnExceptionEndsOnlyTheThrowingRoutine) {
    Actor& thrower = make_actor("thrower");
    Actor& other = make_actor("other");
    step_through(0);
    // Frame 0 has run, so the body throws inside start_routine. The exception does not reach the
    // caller, who gets a valid id of a routine that has already ended.
    const RoutineId at_once = start_routine(thrower, thrower.throw_at(0));
    EXPECT_TRUE(at_once);
    EXPECT_FALSE(is_running(at_once));
    const RoutineId later = start_routine(thrower, thrower.throw_at(2));
    // Shares its owner with the throwing routines, to show that an exception ends a routine and
    // not its owner's others.
    const RoutineId beside = start_routine(thrower, thrower.every_frame("same owner"));
    const RoutineId elsewhere = engine::start_routine(other, other.every_frame("other owner"));
    // A condition is the routine's own code: it throws at its first test in a routines step.
    int tests = 0;
    // The first test, during the start, returns false and makes the routine wait; the second, in
    // frame 1, throws.
    std::function<bool()> faulty = [&] {
        if (++tests > 1) {
            throw std::runtime_error("bad condition");
        }
        return false;
    };
    const RoutineId waiting =
        start_routine(thrower, thrower.until(RoutineWait::Kind::Until, faulty));
    step_through(3);

    // One from the routine that threw at its start and one from the routine that threw in frame 2.
    EXPECT_EQ(logs->count("boom"), 2u);
    // The log line names the routine by its id and by its owner's object.
    EXPECT_TRUE(logs->contains("routine " + std::to_string(later.value) + " of thrower"));
    EXPECT_FALSE(is_running(later));
    EXPECT_EQ(logs->count("bad condition"), 1u);
    // Still two after frame 3: a condition that threw is not tested again.
    EXPECT_EQ(tests, 2);
    EXPECT_FALSE(is_running(waiting));
    EXPECT_TRUE(is_running(beside));
    EXPECT_TRUE(is_running(elsewhere));
    EXPECT_THAT(trace, ::testing::Contains("same owner@3"));
}

}  // namespace
}  // namespace engine
