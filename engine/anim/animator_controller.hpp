#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

std::string_view parameter_type_name(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    bool default_bool = false;
    int default_int = 0;
    float default_float = 0.0f;
};

// A named method called on the animator's object when the state's time passes `time`
// (normalized: 0 is the start of the state, 1 its end).
struct AnimationEvent {
    double time = 0.0;
    std::string method;
};

struct AnimatorState {
    std::string name;
    double length = 1.0;  // seconds; 0 is a state that ends as soon as it runs
    bool loop = false;
    double speed = 1.0;
    int speed_parameter = -1;            // a float parameter that multiplies the speed, or -1
    std::vector<AnimationEvent> events;  // in time order
};

enum class ConditionCompare { Set, Equals, NotEquals, Greater, Less };

// One test on a parameter. Triggers test Set; bools Equals/NotEquals against 0 or 1; ints and
// floats any comparison against the threshold.
struct AnimatorCondition {
    int parameter = 0;
    ConditionCompare compare = ConditionCompare::Set;
    double threshold = 0.0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // a state index of the layer, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool has_exit_time = false;
    // Normalized time of the source state the transition waits for. A looping state offers it
    // once per loop (at exit_time, exit_time + 1, ...); a non-looping one from then on.
    double exit_time = 1.0;
    double duration = 0.0;  // seconds of cross-fade
    double offset = 0.0;    // normalized time the destination starts at
    // For Any-state transitions: whether one may restart the state that is playing.
    bool can_transition_to_self = false;
};

struct AnimatorLayer {
    std::string name;
    int default_state = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in the order they are tried

    int find_state(std::string_view state) const;  // -1 when missing
};

// A malformed controller document; the message names the controller and the field.
class AnimatorFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The shared, read-only description of a state machine: parameters and layers of states with
// transitions between them. Animators hold one and keep their own run-time state.
class AnimatorController {
  public:
    // The name a transition's "from" uses for transitions out of every state.
    static constexpr std::string_view kAnyStateName = "Any";

    // Reads
    //   {"name": "Door",
    //    "parameters": [{"name": "Open", "type": "trigger"},
    //                   {"name": "IsOn", "type": "bool", "default": false}, ...],
    //    "layers": [{"name": "Base", "default_state": "Idle",
    //                "states": [{"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0,
    //                            "speed_parameter": "Speed",
    //                            "events": [{"time": 0.5, "method": "OnHalf"}]}, ...],
    //                "transitions": [{"from": "Idle", "to": "Opening",
    //                                 "conditions": [{"parameter": "Open"},
    //                                                {"parameter": "IsOn", "equals": true},
    //                                                {"parameter": "Count", "greater": 2}],
    //                                 "has_exit_time": false, "exit_time": 1.0,
    //                                 "duration": 0.0, "offset": 0.0,
    //                                 "can_transition_to_self": false}, ...]}]}
    // Conditions compare with one of "equals", "not_equals", "greater", "less"; a bool with no
    // comparison tests true, a trigger takes none. has_exit_time defaults to whether exit_time
    // is given. Unknown fields are errors, so that typing mistakes show. Throws
    // AnimatorFormatError naming the field.
    static AnimatorController from_json(const nlohmann::json& document);

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int find_parameter(std::string_view parameter) const;  // -1 when missing
    int find_layer(std::string_view layer) const;          // -1 when missing
};

}  // namespace engine
