/*
 * Turns a JSON document into an AnimatorController, checking it strictly and throwing
 * AnimatorFormatError at the first problem found. A Reader wraps one JSON object together with its
 * path, and the parse functions pull fields through it, so a failure deep in the tree can still
 * say where it happened. Work goes top down: from_json reads parameters, then layers, and a layer
 * reads its states before its transitions. That order matters because names are resolved to vector
 * indices on the spot, by the find functions, and can refer only to entries already read.
 */
#include "engine/anim/animator_controller.hpp"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Reads one JSON object of the document; every error names the object's path and the field.
class Reader {
  public:
    // Keeps references to the JSON value and the controller name but its own copy of the path, so
    // the first two must outlive the reader while the path may be a temporary. Checking for an
    // object here lets the other methods look up keys without testing the type again.
    Reader(const json& value, std::string path, const std::string& controller)
        : value_(value), path_(std::move(path)), controller_(controller) {
        if (!value_.is_object()) {
            fail_at(path_, "must be an object");
        }
    }

    // The single place where errors are thrown. An empty path stands for the root and is shown as
    // "document". A typical message is: animator controller "Door": layers[0].states[1].speed:
    // must be a number. Being noreturn, it lets callers end a branch or a non-void function with a
    // failure and no dummy return.
    [[noreturn]] void fail_at(const std::string& path, const std::string& what) const {
        const std::string owner = controller_.empty()
                                      ? "animator controller"
                                      : "animator controller \"" + controller_ + "\"";
        throw AnimatorFormatError(owner + ": " + (path.empty() ? "document" : path) + ": " + what);
    }
    [[noreturn]] void fail(std::string_view key, const std::string& what) const {
        fail_at(field(key), what);
    }

    // Joins with a dot except at the root, whose path is empty: "layers" at the root, but
    // "layers[0].name" one level down.
    std::string field(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }
    std::string item(std::string_view key, std::size_t index) const {
        return field(key) + "[" + std::to_string(index) + "]";
    }

    // The keys come from the document's object, so a misspelt optional field is reported instead
    // of quietly falling back to its default. Fields that are absent are not noticed here; the
    // getters deal with those.
    void allow_only(std::initializer_list<std::string_view> keys) const {
        for (const auto& [key, unused] : value_.items()) {
            (void)unused;
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                fail(key, "unknown field");
            }
        }
    }

    bool has(std::string_view key) const { return value_.contains(key); }
    // Throws the JSON library's own exception when the key is missing, not AnimatorFormatError, so
    // callers test has() first.
    const json& at(std::string_view key) const { return value_.at(key); }

    std::string string(std::string_view key) const {
        if (!has(key)) {
            fail(key, "missing");
        }
        const json& v = at(key);
        // The type test must come first: get_ref throws a library exception on a value that is not
        // a string. Refusing empty strings keeps names usable as lookups, and an empty state name
        // means "nothing playing" in AnimatorStateInfo.
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            fail(key, "must be a non-empty string");
        }
        return v.get<std::string>();
    }

    // Both bounds are inclusive, and integers are accepted as well as fractions. The fallback is
    // returned without a range check, so it has to be a valid value itself. A speed of -1 with min
    // 0 fails with "must be in [0, inf], not -1".
    double number(std::string_view key, double fallback, double min,
                  double max = std::numeric_limits<double>::infinity()) const {
        if (!has(key)) {
            return fallback;
        }
        const json& v = at(key);
        if (!v.is_number()) {
            fail(key, "must be a number");
        }
        const double d = v.get<double>();
        if (d < min || d > max) {
            fail(key, "must be in [" + format(min) + ", " + format(max) + "], not " + format(d));
        }
        return d;
    }

    bool boolean(std::string_view key, bool fallback) const {
        if (!has(key)) {
            return fallback;
        }
        const json& v = at(key);
        if (!v.is_boolean()) {
            fail(key, "must be true or false");
        }
        return v.get<bool>();
    }

    // The array at `key`; an empty one when it is optional and missing.
    const json& array(std::string_view key, bool required) const {
        // Static because the method returns a reference; a local array would be gone by the time
        // the caller loops over it.
        static const json empty = json::array();
        if (!has(key)) {
            if (required) {
                fail(key, "missing");
            }
            return empty;
        }
        const json& v = at(key);
        if (!v.is_array()) {
            fail(key, "must be an array");
        }
        return v;
    }

    // Shortens a number for error messages. std::to_string writes six decimals, so 0.5 becomes
    // "0.500000" and then "0.5", while 10 becomes "10.000000", then "10.", then "10". The decimal
    // point stops the trimming, which is why the zero in 10 survives. Infinity, the default upper
    // bound, is handled apart.
    static std::string format(double d) {
        if (d == std::numeric_limits<double>::infinity()) {
            return "inf";
        }
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
        return s;
    }

  private:
    const json& value_;
    std::string path_;
    const std::string& controller_;
};

AnimatorParameterType parse_type(const Reader& r) {
    const std::string type = r.string("type");
    if (type == "trigger") {
        return AnimatorParameterType::Trigger;
    }
    if (type == "bool") {
        return AnimatorParameterType::Bool;
    }
    if (type == "float") {
        return AnimatorParameterType::Float;
    }
    if (type == "int") {
        return AnimatorParameterType::Int;
    }
    // Ends the function without a return, which is fine because fail never comes back.
    r.fail("type", "must be one of trigger, bool, float, int, not \"" + type + "\"");
}

// Only the default field matching the type is filled in; the others keep their initial values.
// Without "default" a bool starts false and a number at 0.
AnimatorParameter parse_parameter(const Reader& r) {
    r.allow_only({"name", "type", "default"});
    AnimatorParameter p;
    p.name = r.string("name");
    p.type = parse_type(r);
    if (!r.has("default")) {
        return p;
    }
    const json& v = r.at("default");
    switch (p.type) {
        case AnimatorParameterType::Trigger:
            // No break is needed, since fail does not return and control cannot fall into the bool
            // case.
            r.fail("default", "a trigger has no default");
        case AnimatorParameterType::Bool:
            if (!v.is_boolean()) {
                r.fail("default", "must be true or false");
            }
            p.default_bool = v.get<bool>();
            break;
        case AnimatorParameterType::Int:
            // Judges how the number is written: 2 passes, while 2.0 is a floating-point value in
            // the JSON library and is refused. A float parameter takes both.
            if (!v.is_number_integer()) {
                r.fail("default", "must be an integer");
            }
            p.default_int = v.get<int>();
            break;
        case AnimatorParameterType::Float:
            if (!v.is_number()) {
                r.fail("default", "must be a number");
            }
            p.default_float = v.get<float>();
            break;
    }
    return p;
}

// Turns the parameter name into an index and checks the comparison against that parameter's type,
// so the controller's parameters must be complete before this runs.
AnimatorCondition parse_condition(const Reader& r, const AnimatorController& controller) {
    r.allow_only({"parameter", "equals", "not_equals", "greater", "less"});
    const std::string name = r.string("parameter");
    AnimatorCondition c;
    c.parameter = controller.find_parameter(name);
    if (c.parameter < 0) {
        r.fail("parameter", "unknown parameter \"" + name + "\"");
    }
    const AnimatorParameterType type = controller.parameters[c.parameter].type;

    static constexpr std::pair<std::string_view, ConditionCompare> kCompares[] = {
        {"equals", ConditionCompare::Equals},
        {"not_equals", ConditionCompare::NotEquals},
        {"greater", ConditionCompare::Greater},
        {"less", ConditionCompare::Less},
    };
    // Empty means no comparison was given. It views one of the literals in kCompares, so it stays
    // valid after the loop.
    std::string_view key;
    for (const auto& [k, compare] : kCompares) {
        if (r.has(k)) {
            // With both "equals" and "less" present, the loop reaches "less" second and reports
            // it, naming "equals" as the one already found. Table order decides this, not the
            // order in the document.
            if (!key.empty()) {
                r.fail(k, "a condition takes one comparison (it already has " + std::string(key) +
                              ")");
            }
            key = k;
            c.compare = compare;
        }
    }

    // Settles compare and threshold for the type. Triggers end up as Set with the threshold
    // unused; bools are mapped onto 0 and 1 so that they share the numeric threshold: "equals":
    // false gives Equals 0, and no comparison gives Equals 1.
    switch (type) {
        case AnimatorParameterType::Trigger:
            if (!key.empty()) {
                r.fail(key, "a trigger condition takes no comparison");
            }
            c.compare = ConditionCompare::Set;
            break;
        case AnimatorParameterType::Bool:
            if (key.empty()) {
                c.compare = ConditionCompare::Equals;
                c.threshold = 1.0;
            } else if (c.compare != ConditionCompare::Equals &&
                       c.compare != ConditionCompare::NotEquals) {
                r.fail(key, "a bool condition compares with equals or not_equals");
            } else if (!r.at(key).is_boolean()) {
                r.fail(key, "must be true or false");
            } else {
                c.threshold = r.at(key).get<bool>() ? 1.0 : 0.0;
            }
            break;
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float:
            if (key.empty()) {
                r.fail("parameter",
                       "the " + std::string(parameter_type_name(type)) + " parameter \"" + name +
                           "\" needs a comparison: equals, not_equals, greater or less");
            }
            if (type == AnimatorParameterType::Int ? !r.at(key).is_number_integer()
                                                   : !r.at(key).is_number()) {
                r.fail(key, type == AnimatorParameterType::Int ? "must be an integer"
                                                               : "must be a number");
            }
            c.threshold = r.at(key).get<double>();
            break;
    }
    return c;
}

AnimatorState parse_state(const Reader& r, const AnimatorController& controller) {
    r.allow_only({"name", "length", "loop", "speed", "speed_parameter", "events"});
    AnimatorState s;
    s.name = r.string("name");
    // A state with this name could never be told apart from the wildcard in a transition's "from".
    if (s.name == AnimatorController::kAnyStateName) {
        r.fail("name", "\"" + s.name + "\" is reserved for transitions from every state");
    }
    s.length = r.number("length", 1.0, 0.0);
    s.loop = r.boolean("loop", false);
    s.speed = r.number("speed", 1.0, 0.0);
    if (r.has("speed_parameter")) {
        const std::string name = r.string("speed_parameter");
        s.speed_parameter = controller.find_parameter(name);
        if (s.speed_parameter < 0) {
            r.fail("speed_parameter", "unknown parameter \"" + name + "\"");
        }
        if (controller.parameters[s.speed_parameter].type != AnimatorParameterType::Float) {
            r.fail("speed_parameter", "\"" + name + "\" must be a float parameter");
        }
    }
    const json& events = r.array("events", false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Reader e(events[i], r.item("events", i), controller.name);
        e.allow_only({"time", "method"});
        // number() would take a missing time for its fallback of 0, placing the event at the start
        // of the state, so absence is tested separately.
        if (!e.has("time")) {
            r.fail_at(e.field("time"), "missing");
        }
        s.events.push_back({e.number("time", 0.0, 0.0, 1.0), e.string("method")});
    }
    // Establishes the time order promised by AnimatorState::events. The stable sort keeps events
    // with equal times in document order: A at 0.5, B at 0.2 and C at 0.5 become B, A, C.
    std::stable_sort(
        s.events.begin(), s.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return s;
}

// The layer is passed separately because it is still being built and is not yet in
// controller.layers; its states must already be complete.
AnimatorTransition parse_transition(const Reader& r, const AnimatorLayer& layer,
                                    const AnimatorController& controller) {
    r.allow_only({"from", "to", "conditions", "has_exit_time", "exit_time", "duration", "offset",
                  "can_transition_to_self"});
    AnimatorTransition t;
    const std::string from = r.string("from");
    // For the wildcard, from keeps its initial kAnyState.
    if (from != AnimatorController::kAnyStateName) {
        t.from = layer.find_state(from);
        // find_state reports a missing name as -1, the same number as kAnyState. Without this
        // check a misspelt source would silently become a transition out of every state.
        if (t.from < 0) {
            r.fail("from", "unknown state \"" + from + "\"");
        }
    }
    const std::string to = r.string("to");
    // "Any" is refused here as an unknown state, because parse_state lets no state carry that
    // name.
    t.to = layer.find_state(to);
    if (t.to < 0) {
        r.fail("to", "unknown state \"" + to + "\"");
    }
    t.exit_time = r.number("exit_time", 1.0, 0.0);
    // Giving exit_time alone switches the wait on. An explicit false wins: exit_time 0.9 with
    // has_exit_time false stores 0.9 but does not wait for it, and then a condition is required
    // below.
    t.has_exit_time = r.boolean("has_exit_time", r.has("exit_time"));
    t.duration = r.number("duration", 0.0, 0.0);
    t.offset = r.number("offset", 0.0, 0.0, 1.0);
    t.can_transition_to_self = r.boolean("can_transition_to_self", false);
    const json& conditions = r.array("conditions", false);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        t.conditions.push_back(parse_condition(
            Reader(conditions[i], r.item("conditions", i), controller.name), controller));
    }
    // With neither an exit time nor a condition, the transition would have nothing to wait for.
    if (!t.has_exit_time && t.conditions.empty()) {
        r.fail_at(r.field("conditions"), "a transition without exit time needs a condition");
    }
    return t;
}

AnimatorLayer parse_layer(const Reader& r, const AnimatorController& controller) {
    r.allow_only({"name", "default_state", "states", "transitions"});
    AnimatorLayer layer;
    layer.name = r.string("name");
    const json& states = r.array("states", true);
    if (states.empty()) {
        r.fail("states", "a layer needs at least one state");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Reader s(states[i], r.item("states", i), controller.name);
        AnimatorState state = parse_state(s, controller);
        // Tested before the push, or the state would find itself. Lookups return the first match,
        // so a second state of the same name could not be reached by name.
        if (layer.find_state(state.name) >= 0) {
            s.fail("name", "duplicate state \"" + state.name + "\"");
        }
        layer.states.push_back(std::move(state));
    }
    // When absent, default_state stays 0, the first state listed, which exists because an empty
    // list was refused above.
    if (r.has("default_state")) {
        const std::string name = r.string("default_state");
        layer.default_state = layer.find_state(name);
        if (layer.default_state < 0) {
            r.fail("default_state", "unknown state \"" + name + "\"");
        }
    }
    // Read after the states so that a transition may name any state of the layer, wherever it is
    // listed. Document order is kept, as it is the order in which transitions are tried.
    const json& transitions = r.array("transitions", false);
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        layer.transitions.push_back(parse_transition(
            Reader(transitions[i], r.item("transitions", i), controller.name), layer, controller));
    }
    return layer;
}

}  // namespace

// The views refer to string literals and never expire. The "?" is reached only by a value outside
// the enumerators.
std::string_view parameter_type_name(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
    }
    return "?";
}

// Exact, case-sensitive match by linear search. The index stays meaningful only while the order of
// states is unchanged, since default_state and the transitions store such indices.
int AnimatorLayer::find_state(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index is what conditions and speed_parameter store, so reordering parameters after loading
// would redirect them.
int AnimatorController::find_parameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::find_layer(std::string_view layer) const {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == layer) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Builds the controller in a local, so a throw leaves the caller with nothing half-read. The
// result holds copies and indices, and does not need the document afterwards.
AnimatorController AnimatorController::from_json(const nlohmann::json& document) {
    AnimatorController controller;
    // The name comes first so that every later error can say which controller it is in.
    if (document.is_object() && document.contains("name") && document["name"].is_string()) {
        controller.name = document["name"].get<std::string>();
    }
    // Throws if the document is not an object. It refers to controller.name rather than copying
    // it, so that string has to stay in place while readers are in use.
    const Reader root(document, "", controller.name);
    root.allow_only({"name", "parameters", "layers"});
    // The early read skipped a missing or unsuitable name without complaint; this one reports it.
    controller.name = root.string("name");

    const json& parameters = root.array("parameters", false);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Reader p(parameters[i], root.item("parameters", i), controller.name);
        AnimatorParameter parameter = parse_parameter(p);
        // Checked before the push, so only earlier parameters count, and the error points at the
        // later of the two duplicates.
        if (controller.find_parameter(parameter.name) >= 0) {
            p.fail("name", "duplicate parameter \"" + parameter.name + "\"");
        }
        controller.parameters.push_back(std::move(parameter));
    }

    // Comes after the parameters because conditions and speed parameters are looked up in
    // controller.parameters during parse_layer.
    const json& layers = root.array("layers", true);
    if (layers.empty()) {
        root.fail("layers", "a controller needs at least one layer");
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Reader l(layers[i], root.item("layers", i), controller.name);
        AnimatorLayer layer = parse_layer(l, controller);
        if (controller.find_layer(layer.name) >= 0) {
            l.fail("name", "duplicate layer \"" + layer.name + "\"");
        }
        controller.layers.push_back(std::move(layer));
    }
    return controller;
}

}  // namespace engine
