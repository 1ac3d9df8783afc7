/*
 * Runs an Animator in a World at 60 frames a second and compares its states, transitions and event
 * calls with exact frame numbers. The fixture parses a JSON controller, puts a Receiver and an
 * Animator on one object and steps the world; events reach the Receiver by method name, and it
 * notes the frame of the call. Parameters set between steps are acted on in the next step, so the
 * order of set, step and check matters throughout. The last two tests need no world: they read a
 * controller straight from JSON and check its defaults and its error messages.
 */
#include "engine/anim/animator.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace {

using engine::Animator;
using engine::AnimatorController;
using nlohmann::json;

// Records the frame of each named method the animator calls.
class Receiver : public engine::ComponentBase<Receiver> {
  public:
    // These strings are what the "method" fields of the controller's events are matched against.
    // OnLate is in no event of the door document; one test adds such an event itself.
    Receiver() {
        register_method("OnHalf", &Receiver::on_half);
        register_method("OnLate", &Receiver::on_late);
        register_method("OnOpened", &Receiver::on_opened);
    }
    void on_half() { record("OnHalf"); }
    void on_late() { record("OnLate"); }
    void on_opened() { record("OnOpened"); }

    std::vector<std::pair<std::string, std::int64_t>> calls;
    // Runs after the call is recorded, still inside the animator's event dispatch, so a test can
    // use it to call back into the animator in mid-step. Left empty, it is skipped.
    std::function<void(const std::string&)> hook;

  private:
    // Takes the frame from the current world and not from the fixture's, as one test steps worlds
    // of its own.
    void record(const std::string& method) {
        calls.emplace_back(method, engine::World::current().time().frame);
        if (hook) {
            hook(method);
        }
    }
};

// Tests reach into this document by index, such as transitions 3 for the fade on Count or
// parameters 2 for Speed, so inserting an entry before others breaks them. Event and exit times
// are fractions of the state's length: 1.0 in Opening, which lasts 0.5 s, is 0.5 s after its
// start.
json door_document() {
    return json::parse(R"({
        "name": "Door",
        "parameters": [{"name": "Open", "type": "trigger"},
                       {"name": "IsOn", "type": "bool"},
                       {"name": "Speed", "type": "float", "default": 1.0},
                       {"name": "Count", "type": "int"}],
        "layers": [{
            "name": "Base", "default_state": "Idle",
            "states": [
                {"name": "Idle", "length": 1.0, "loop": true,
                 "events": [{"time": 0.5, "method": "OnHalf"}]},
                {"name": "Opening", "length": 0.5,
                 "events": [{"time": 1.0, "method": "OnOpened"}]},
                {"name": "Open", "length": 1.0, "loop": true},
                {"name": "Lit", "length": 2.0},
                {"name": "Fading", "length": 1.0}],
            "transitions": [
                {"from": "Idle", "to": "Opening", "conditions": [{"parameter": "Open"}]},
                {"from": "Opening", "to": "Open", "exit_time": 1.0},
                {"from": "Any", "to": "Lit", "conditions": [{"parameter": "IsOn"}]},
                {"from": "Open", "to": "Fading", "duration": 0.25,
                 "conditions": [{"parameter": "Count", "greater": 0}]}]
        }]
    })");
}

class AnimatorTest : public ::testing::Test {
  protected:
    // Member initializers have run by now, so logs is already set. The destructor must take the
    // recorder out again, or it would go on collecting the messages of later tests.
    AnimatorTest() { engine::log::add_sink(logs); }
    ~AnimatorTest() override { engine::log::remove_sink(logs); }

    // Each call adds another object to the same world and points receiver at the new one.
    // Animators from earlier calls stay and are stepped too, but frames_of no longer sees their
    // events.
    Animator& make(const json& document = door_document()) {
        auto controller =
            std::make_shared<const AnimatorController>(AnimatorController::from_json(document));
        GameObject& object = world.create_object("Door");
        receiver = &object.add_component<Receiver>();
        return object.add_component<Animator>(controller);
    }
    // The first step of a test is frame 0, which takes no time, so n steps from the start bring
    // the world to (n - 1)/60 s.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.step(clock.next_delta());
        }
    }
    // The frames in which `method` was called.
    std::vector<std::int64_t> frames_of(const std::string& method) const {
        std::vector<std::int64_t> out;
        for (const auto& [name, frame] : receiver->calls) {
            if (name == method) {
                out.push_back(frame);
            }
        }
        return out;
    }

    using GameObject = engine::GameObject;
    engine::World world;
    // One clock serves every step call of a test, so frame times add up across calls. The exact
    // comparisons of normalized time rely on that: frame 150 is at 2.5 s with no drift.
    engine::FixedStep clock{60};
    std::shared_ptr<engine::log::Recorder> logs = std::make_shared<engine::log::Recorder>();
    Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, LoopingEventFiresAtExactFramesEveryLoop) {
    Animator& animator = make();
    step(151);  // frames 0..150; frame n is at n/60 s
    // Idle lasts 1 s and has its event at half of it, so the calls are due at 0.5, 1.5 and 2.5 s.
    EXPECT_THAT(frames_of("OnHalf"), ::testing::ElementsAre(30, 90, 150));
    EXPECT_TRUE(animator.current_state().is("Idle"));
    // Normalized time does not wrap in a looping state: two full loops and a half read as 2.5, not
    // 0.5.
    EXPECT_DOUBLE_EQ(animator.current_state().normalized_time, 2.5);
}

TEST_F(AnimatorTest, TriggerThenExitTimeTransition) {
    Animator& animator = make();
    step(10);  // frames 0..9
    EXPECT_TRUE(animator.current_state().is("Idle"));

    animator.set_trigger("Open");
    step();  // frame 10: the trigger is used up and Opening starts at 0
    EXPECT_FALSE(animator.is_trigger_set("Open"));
    EXPECT_TRUE(animator.current_state().is("Opening"));
    EXPECT_DOUBLE_EQ(animator.current_state().normalized_time, 0.0);

    // Opening (0.5 s) advances from frame 11 and reaches its exit time in frame 40.
    step(29);
    // Frame 39 is 29/60 s into Opening, about 0.97 of its length and one frame short of the exit.
    EXPECT_TRUE(animator.current_state().is("Opening"));
    EXPECT_TRUE(frames_of("OnOpened").empty());
    step();
    EXPECT_TRUE(animator.current_state().is("Open"));
    // The event sits at the very end of Opening, and the step that reaches it also leaves the
    // state. The event must still fire, and only once.
    EXPECT_THAT(frames_of("OnOpened"), ::testing::ElementsAre(40));
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateComesOncePerLoop) {
    // No default_state is given, so the first state, Spin, is where the animator starts. No length
    // is given either, which makes each loop 1 s long.
    Animator& animator = make(json::parse(R"({"name": "Spinner",
        "parameters": [{"name": "Done", "type": "bool"}],
        "layers": [{"name": "Base",
                    "states": [{"name": "Spin", "loop": true}, {"name": "Stop"}],
                    "transitions": [{"from": "Spin", "to": "Stop", "exit_time": 0.5,
                                     "conditions": [{"parameter": "Done"}]}]}]})"));
    step(41);  // frames 0..40: the exit point 0.5 went by in frame 30
    // From here the condition holds, and frame 40 is already past the exit point. That is not
    // enough: the step itself has to cross the point, so the transition waits for the next loop.
    animator.set_bool("Done", true);
    step(49);  // frame 89
    EXPECT_TRUE(animator.current_state().is("Spin"));
    step();  // frame 90: normalized time 1.5
    EXPECT_TRUE(animator.current_state().is("Stop"));
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateUsesIt) {
    Animator& animator = make();
    animator.play("Open");
    animator.set_trigger("Open");  // nothing goes from Open on this trigger
    step(5);
    EXPECT_TRUE(animator.current_state().is("Open"));
    EXPECT_TRUE(animator.is_trigger_set("Open"));
    animator.play("Idle");
    // The trigger set five steps earlier is still waiting, so the first step in Idle takes the
    // transition and uses it up.
    step();
    EXPECT_TRUE(animator.current_state().is("Opening"));
    EXPECT_FALSE(animator.is_trigger_set("Open"));
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeSkipsEarlierEvents) {
    struct Case {
        double start;
        std::vector<std::int64_t> frames;
    };
    // Played before frame 1: an event at the start time fires in the first step; one before it
    // waits for the next loop (1.5 is 0.75 s after 0.75, in frame 45).
    for (const Case& c : {Case{0.5, {1, 60}}, Case{0.75, {45}}, Case{0.25, {15}}}) {
        // Each case gets its own world and clock, so that frame numbers start at 0 again and the
        // expected frames can be written as plain numbers.
        engine::World local;
        engine::FixedStep local_clock(60);
        GameObject& object = local.create_object("Door");
        auto& r = object.add_component<Receiver>();
        auto& animator = object.add_component<Animator>(std::make_shared<const AnimatorController>(
            AnimatorController::from_json(door_document())));
        // Uses up frame 0, which takes no time. The state played next thus starts at the time of
        // frame 0, and frame 1 is its first real advance.
        local.step(local_clock.next_delta());
        animator.play("Idle", 0, c.start);
        // Ends at frame 65, late enough for the second call at 60 when starting from 0.5, and too
        // early for the one at 75 when starting from 0.25.
        for (int i = 0; i < 65; ++i) {
            local.step(local_clock.next_delta());
        }
        std::vector<std::int64_t> frames;
        for (const auto& call : r.calls) {
            frames.push_back(call.second);
        }
        EXPECT_EQ(frames, c.frames) << "start " << c.start;
    }
}

TEST_F(AnimatorTest, SpeedZeroFreezesTimeEventsAndTransitions) {
    Animator& animator = make();
    step(20);
    // Frame 19, so about 0.317: the event at 0.5 has not come yet.
    const double frozen_at = animator.current_state().normalized_time;
    animator.set_speed(0.0f);
    animator.set_trigger("Open");
    // At normal speed the first of these frames would take the trigger, and without it the 60
    // frames would carry Idle past its event. Speed 0 must hold back both and still keep the
    // trigger for later.
    step(60);
    EXPECT_TRUE(animator.current_state().is("Idle"));
    EXPECT_DOUBLE_EQ(animator.current_state().normalized_time, frozen_at);
    EXPECT_TRUE(frames_of("OnHalf").empty());
    EXPECT_TRUE(animator.is_trigger_set("Open"));

    animator.set_speed(1.0f);
    step();
    EXPECT_TRUE(animator.current_state().is("Opening"));
}

TEST_F(AnimatorTest, AnyStateBoolTransitionDoesNotRestartItself) {
    Animator& animator = make();
    step();
    animator.set_bool("IsOn", true);
    EXPECT_TRUE(animator.get_bool("IsOn"));
    step();
    EXPECT_TRUE(animator.current_state().is("Lit"));
    step(30);
    // Still true, but Any -> Lit does not restart Lit: its time goes on.
    EXPECT_TRUE(animator.current_state().is("Lit"));
    // 30 frames are 0.5 s of the 2 s that Lit lasts. Had the transition been taken again in each
    // step, the time would still be near 0.
    EXPECT_NEAR(animator.current_state().normalized_time, 0.25, 1e-6);
}

TEST_F(AnimatorTest, ConditionComparisons) {
    struct Case {
        const char* type;
        json condition;
        json value;
        bool taken;
    };
    // The rows with a value equal to the limit show that greater and less are strict. A bool
    // condition without a comparison, as in the last row, holds when the parameter is true. The
    // float values are exact in binary, so rounding cannot tip a result.
    const std::vector<Case> cases = {
        {"int", {{"greater", 2}}, 3, true},
        {"int", {{"greater", 2}}, 2, false},
        {"int", {{"less", 2}}, 1, true},
        {"int", {{"equals", 2}}, 2, true},
        {"int", {{"not_equals", 2}}, 2, false},
        {"float", {{"greater", 0.5}}, 0.75, true},
        {"float", {{"less", 0.5}}, 0.5, false},
        {"bool", {{"equals", false}}, false, true},
        {"bool", {{"not_equals", false}}, false, false},
        {"bool", json::object(), true, true},
    };
    for (const Case& c : cases) {
        json condition = c.condition;
        condition["parameter"] = "P";
        // A template whose parameter type and conditions are filled in from the case. This has to
        // be done before make, since a transition with neither an exit time nor a condition is
        // refused on loading.
        json document = json::parse(R"({"name": "Table", "parameters": [{"name": "P"}],
            "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
                        "transitions": [{"from": "A", "to": "B", "conditions": []}]}]})");
        document["parameters"][0]["type"] = c.type;
        document["layers"][0]["transitions"][0]["conditions"].push_back(condition);
        Animator& animator = make(document);
        const std::string type = c.type;
        // The setter has to match the declared type: one of another type only logs a message and
        // leaves the parameter as it was.
        if (type == "int") {
            animator.set_integer("P", c.value.get<int>());
        } else if (type == "float") {
            animator.set_float("P", c.value.get<float>());
        } else {
            animator.set_bool("P", c.value.get<bool>());
        }
        step();
        EXPECT_EQ(animator.current_state().is("B"), c.taken)
            << type << " " << c.condition.dump() << " with " << c.value.dump();
    }
}

TEST_F(AnimatorTest, CrossFadeLastsItsDurationThenSwitches) {
    Animator& animator = make();
    animator.play("Open");
    animator.set_integer("Count", 1);
    step();  // frame 0: the cross-fade to Fading starts
    EXPECT_TRUE(animator.is_in_transition());
    EXPECT_TRUE(animator.next_state().is("Fading"));
    // 14 frames are about 0.233 s of the 0.25 s fade. Until the fade ends, the state being left
    // still counts as the current one.
    step(14);
    EXPECT_TRUE(animator.is_in_transition());
    EXPECT_TRUE(animator.current_state().is("Open"));
    step();  // frame 15: 0.25 s later
    EXPECT_FALSE(animator.is_in_transition());
    EXPECT_FALSE(animator.next_state().valid());
    EXPECT_TRUE(animator.current_state().is("Fading"));
    // Fading has been running since the fade began, so it becomes current with 0.25 s of its 1 s
    // behind it and does not start from 0.
    EXPECT_DOUBLE_EQ(animator.current_state().normalized_time, 0.25);
}

TEST_F(AnimatorTest, EventGoesToEveryComponentWithTheMethod) {
    Animator& animator = make();
    // Added after the animator, and still it must be found. As frames_of reads only the receiver
    // from make, the calls of this one are counted separately below.
    auto& second = animator.game_object().add_component<Receiver>();
    step(31);
    EXPECT_THAT(frames_of("OnHalf"), ::testing::ElementsAre(30));
    EXPECT_EQ(second.calls.size(), 1u);
}

TEST_F(AnimatorTest, EventMethodPlayingAnotherStateEndsTheStep) {
    json document = door_document();
    // Later in the loop than OnHalf, so a single long step passes both events in this order.
    document["layers"][0]["states"][0]["events"].push_back({{"time", 0.75}, {"method", "OnLate"}});
    Animator& animator = make(document);
    // Restarts Idle from within the event call, while the animator is still working through the
    // step. The event at 0.75 belongs to the run that was cut off and must not fire.
    receiver->hook = [&](const std::string& method) {
        if (method == "OnHalf") {
            animator.play("Idle");
        }
    };
    animator.set_trigger("Open");
    // The time is in microseconds. Calling advance directly gives one jump of 0.9 s, which frames
    // of 1/60 s could not.
    animator.advance(900'000);  // passes 0.5 and 0.75 in one step
    EXPECT_THAT(frames_of("OnLate"), ::testing::IsEmpty());
    EXPECT_EQ(frames_of("OnHalf").size(), 1u);
    // The restarted state is not left in the same step, though its trigger is set.
    EXPECT_TRUE(animator.current_state().is("Idle"));
    // The 0.4 s left over after the event at 0.5 s is dropped and not carried into the restarted
    // state.
    EXPECT_DOUBLE_EQ(animator.current_state().normalized_time, 0.0);
    EXPECT_TRUE(animator.is_trigger_set("Open"));
}

TEST_F(AnimatorTest, DisableResetsUnlessKeepingState) {
    for (const bool keep : {false, true}) {
        Animator& animator = make();
        animator.set_keep_state_on_disable(keep);
        animator.play("Open");
        // A value that differs from the default 0 but does not meet the condition "greater than
        // 0", so the reset can be seen while the animator stays in Open and starts no fade.
        animator.set_integer("Count", -3);
        step(5);
        animator.game_object().set_active(false);
        step(5);
        animator.game_object().set_active(true);
        // Without keeping, the animator is back in its default state Idle with Count at 0; with
        // keeping, both survive the five frames it was inactive.
        EXPECT_EQ(animator.current_state().is("Open"), keep) << "keep " << keep;
        EXPECT_EQ(animator.get_integer("Count"), keep ? -3 : 0) << "keep " << keep;
    }
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
    Animator& animator = make();
    step(3);
    // No step is made between this and the comparisons below, so any change in state or time would
    // come from the refused calls.
    const auto before = animator.current_state();
    animator.set_trigger("Nope");
    animator.set_bool("Open", true);  // a trigger, not a bool
    animator.play("Nowhere");
    // Idle does exist, so it is the layer number alone that gets this call refused.
    animator.play("Idle", 4);
    // Queries with a bad layer or name also log, and answer with an invalid state or false.
    EXPECT_FALSE(animator.current_state(7).valid());
    EXPECT_FALSE(animator.get_bool("Nope"));
    EXPECT_TRUE(logs->contains("no parameter \"Nope\""));
    EXPECT_TRUE(
        logs->contains("parameter \"Open\" of animator on \"Door\" is a trigger, not a bool"));
    EXPECT_TRUE(logs->contains("no state \"Nowhere\" in layer \"Base\""));
    EXPECT_TRUE(logs->contains("no layer 4"));
    EXPECT_TRUE(logs->contains("no layer 7"));
    EXPECT_FALSE(animator.is_trigger_set("Open"));
    EXPECT_EQ(animator.current_state().name, before.name);
    EXPECT_DOUBLE_EQ(animator.current_state().normalized_time, before.normalized_time);

    // An event whose method no component has is logged too.
    world.destroy(*animator.game_object().get_component<Receiver>());
    // Covers frames 3 to 32 and so the event at frame 30, which now finds nobody to call.
    step(30);
    EXPECT_TRUE(logs->contains("animation event \"OnHalf\" of state \"Idle\""));
}

TEST_F(AnimatorTest, InstantiatedCopyStartsAtTheDefaultState) {
    Animator& animator = make();
    animator.play("Open", 0, 0.5);
    animator.set_speed(2.0f);
    // The copy keeps the settings, here speed and controller, but not the progress: the original
    // is halfway through Open, the copy at the start state.
    Animator& copy = world.instantiate(animator);
    EXPECT_TRUE(copy.current_state().is("Idle"));
    EXPECT_EQ(copy.speed(), 2.0f);
    EXPECT_EQ(copy.controller(), animator.controller());
}

TEST(AnimatorControllerTest, ReadsDefaults) {
    const AnimatorController c = AnimatorController::from_json(door_document());
    ASSERT_EQ(c.layers.size(), 1u);
    const auto& layer = c.layers[0];
    // State names are turned into indices on loading: Idle is 0 here, and T is 1 in the second
    // document. "Any" has no index and becomes kAnyState.
    EXPECT_EQ(layer.default_state, 0);
    EXPECT_EQ(c.parameters[2].default_float, 1.0f);
    EXPECT_FALSE(layer.transitions[0].has_exit_time);  // no exit_time given
    EXPECT_TRUE(layer.transitions[1].has_exit_time);
    EXPECT_EQ(layer.transitions[2].from, engine::AnimatorTransition::kAnyState);
    EXPECT_FALSE(layer.states[1].loop);

    const json minimal = json::parse(R"({"name": "M", "layers": [{"name": "L",
        "default_state": "T", "states": [{"name": "S"}, {"name": "T"}]}]})");
    const AnimatorController m = AnimatorController::from_json(minimal);
    EXPECT_EQ(m.layers[0].default_state, 1);
    EXPECT_EQ(m.layers[0].states[0].length, 1.0);
}

TEST(AnimatorControllerTest, ErrorsNameTheField) {
    struct Case {
        std::string pointer;  // JSON pointer into the door document
        json value;
        std::string message;
    };
    // Each row spoils one spot in an otherwise valid document. The text only has to occur in the
    // error; the first row also checks the prefix with the controller's name.
    const std::vector<Case> cases = {
        {"/layers/0/transitions/1/to", "Nowhere",
         "animator controller \"Door\": layers[0].transitions[1].to: unknown state \"Nowhere\""},
        {"/layers/0/transitions/0/conditions/0/parameter", "Opn",
         "layers[0].transitions[0].conditions[0].parameter: unknown parameter \"Opn\""},
        {"/layers/0/transitions/0/conditions/0/equals", true,
         "layers[0].transitions[0].conditions[0].equals: a trigger condition takes no comparison"},
        {"/layers/0/transitions/3/conditions/0",
         {{"parameter", "Count"}},
         "conditions[0].parameter: the int parameter \"Count\" needs a comparison"},
        {"/layers/0/transitions/3/conditions/0/greater", 0.5,
         "layers[0].transitions[3].conditions[0].greater: must be an integer"},
        {"/layers/0/transitions/0/conditions", json::array(),
         "layers[0].transitions[0].conditions: a transition without exit time needs a condition"},
        {"/layers/0/states/1/length", -1,
         "layers[0].states[1].length: must be in [0, inf], not -1"},
        {"/layers/0/states/0/lenght", 1, "layers[0].states[0].lenght: unknown field"},
        {"/layers/0/states/0/events/0/time", 1.5,
         "layers[0].states[0].events[0].time: must be in [0, 1], not 1.5"},
        {"/layers/0/states/2/name", "Idle", "layers[0].states[2].name: duplicate state \"Idle\""},
        {"/layers/0/states/2/name", "Any", "layers[0].states[2].name: \"Any\" is reserved"},
        {"/layers/0/default_state", "Closed", "layers[0].default_state: unknown state \"Closed\""},
        {"/parameters/1/type", "boolean", "parameters[1].type: must be one of trigger"},
        {"/parameters/0/default", true, "parameters[0].default: a trigger has no default"},
        {"/layers", json::array(), "layers: a controller needs at least one layer"},
        {"/layers/0/states", json::object(), "layers[0].states: must be an array"},
    };
    for (const Case& c : cases) {
        json document = door_document();
        // Writing through a JSON pointer replaces a value that exists and creates a key that does
        // not. So the same line can break "to" and add a stray "equals" or "lenght".
        document[json::json_pointer(c.pointer)] = c.value;
        try {
            AnimatorController::from_json(document);
            // Reached only when loading did not throw. The loop goes on, so one run reports every
            // case that fails.
            ADD_FAILURE() << "no error for " << c.pointer;
        } catch (const engine::AnimatorFormatError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.pointer;
        }
    }

    // An assignment can't remove a key, so the missing field is tested outside the table.
    json no_layers = door_document();
    no_layers.erase("layers");
    EXPECT_THROW(
        {
            try {
                AnimatorController::from_json(no_layers);
            } catch (const engine::AnimatorFormatError& e) {
                EXPECT_THAT(e.what(), ::testing::EndsWith("\"Door\": layers: missing"));
                // Without the rethrow, EXPECT_THROW would see no exception and fail.
                throw;
            }
        },
        engine::AnimatorFormatError);
    // A root that is not an object is reported with the same exception type as a bad field.
    EXPECT_THROW(AnimatorController::from_json(json::array()), engine::AnimatorFormatError);
}

}  // namespace
