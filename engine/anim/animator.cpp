/*
 * Plays the layered state machine of a shared AnimatorController on a game object. The Animators
 * system visits the registered animators once per run and passes each a time step, which advance()
 * scales and hands to the layers in index order. For each layer the step moves the playing state,
 * and the fade target if there is one, collects the events passed, calls them on the object's
 * components, and then looks for a transition to take. Parameters are shared by the layers, and
 * the setters write them between steps for the transition conditions to read. Since an event
 * method can play a state, swap the controller or destroy the animator, each entry into a state
 * gets a new generation number, and work begun under an older one is dropped.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

// State time is kept in microseconds; lengths and the points events and exit times sit at are
// whole microseconds, so that an event at 0.5 of a 1 s state is reached exactly at 500000 µs.
double length_micros(const AnimatorState& state) {
    return std::round(state.length * 1e6);
}

// Takes the length in microseconds, not seconds: a third of a 1 s state gives 333333. The rounding
// puts the point on a whole number, which the exact comparisons in in_window and exit_reached rely
// on.
double point_micros(double normalized, double length) {
    return std::round(normalized * length);
}

// The start is normally excluded, so a point sitting where two steps meet counts once: with steps
// 0 to 500000 and 500000 to 600000, the point 500000 belongs to the first. The inclusive form is
// for the first step after entry; without it an event at time 0 would be missed.
bool in_window(double point, double from, double to, bool inclusive) {
    return (inclusive ? point >= from : point > from) && point <= to;
}

// Triggers and bools arrive here as 1.0 or 0.0, so Set passes when the flag is up. Equality is
// exact, with no tolerance for floats.
bool compare(double value, ConditionCompare how, double threshold) {
    switch (how) {
        case ConditionCompare::Set:
            return value != 0.0;
        case ConditionCompare::Equals:
            return value == threshold;
        case ConditionCompare::NotEquals:
            return value != threshold;
        case ConditionCompare::Greater:
            return value > threshold;
        case ConditionCompare::Less:
            return value < threshold;
    }
    return false;
}

// At most this many loops of one state are gone through in a single step; a longer step skips
// the events of the earlier ones.
constexpr double kMaxLoopsPerStep = 1000.0;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    reset_runtime();
}

// A copy shares the controller and takes over the settings, but not the playback: it begins in the
// default states with default parameter values.
Animator::Animator(const Animator& other)
    : ComponentBase<Animator>(other),
      controller_(other.controller_),
      speed_(other.speed_),
      unscaled_time_(other.unscaled_time_),
      keep_state_on_disable_(other.keep_state_on_disable_) {
    reset_runtime();
}

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    reset_runtime();
}

// Puts playback back to the start: parameters at their defaults, and each layer in its default
// state. generations_ is deliberately left running, so a layer built here cannot carry the same
// number as one that was just thrown away, and an event loop still under way notices the change.
void Animator::reset_runtime() {
    stopped_ = false;
    values_.clear();
    layers_.clear();
    if (controller_ == nullptr) {
        return;
    }
    for (const AnimatorParameter& p : controller_->parameters) {
        // values_ runs parallel to controller_->parameters; conditions and speed parameters index
        // it directly, so the order must stay the same.
        values_.push_back(Value{p.default_bool, p.default_int, p.default_float});
    }
    layers_.resize(controller_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        enter(static_cast<int>(i), controller_->layers[i].default_state, 0.0);
    }
}

// Jumps straight into a state and drops any fade under way. Both indices must be valid, as they
// are not checked here. Starting at 0.25 of a 2 s state sets the elapsed time to 500000 µs.
void Animator::enter(int index, int state, double normalized_time) {
    Layer& layer = layers_[index];
    const AnimatorState& def = controller_->layers[index].states[state];
    // The normalized start is kept beside the elapsed time because in a state of zero length the
    // product is 0 wherever playback starts.
    layer.current = Playing{state, normalized_time * length_micros(def), normalized_time, true};
    layer.next = Playing{};
    layer.transitioning = false;
    layer.transition_elapsed = 0.0;
    layer.transition_duration = 0.0;
    layer.window = Window{};
    layer.generation = ++generations_;
}

void Animator::awake() {
    world().system<Animators>().add(*this);
}

void Animator::on_enable() {
    if (reset_on_enable_) {
        reset_on_enable_ = false;
        reset_runtime();
    }
}

void Animator::on_disable() {
    // The reset is only noted here and carried out on the next enable, so until then the queries
    // still report the state in which the animator was disabled.
    reset_on_enable_ = !keep_state_on_disable_;
}

std::string Animator::owner_name() const {
    return "animator on \"" + game_object().name() + "\"";
}

// --- parameters ---------------------------------------------------------------------------------

const Animator::Value* Animator::value(std::string_view name, AnimatorParameterType type,
                                       std::string_view what) const {
    // Shared lookup of the getters and setters. A missing controller, an unknown name or a wrong
    // type logs a warning naming the calling method and returns null; setters then do nothing and
    // getters return false or zero.
    if (controller_ == nullptr) {
        log::warning(std::string(what) + ": " + owner_name() + " has no controller");
        return nullptr;
    }
    const int index = controller_->find_parameter(name);
    if (index < 0) {
        log::warning(std::string(what) + ": " + owner_name() + " has no parameter \"" +
                     std::string(name) + "\"");
        return nullptr;
    }
    const AnimatorParameterType actual = controller_->parameters[index].type;
    if (actual != type) {
        log::warning(std::string(what) + ": parameter \"" + std::string(name) + "\" of " +
                     owner_name() + " is a " + std::string(parameter_type_name(actual)) +
                     ", not a " + std::string(parameter_type_name(type)));
        return nullptr;
    }
    return &values_[index];
}

Animator::Value* Animator::value(std::string_view name, AnimatorParameterType type,
                                 std::string_view what) {
    // Casting the const away is allowed because this overload is called on an animator that is not
    // const itself.
    return const_cast<Value*>(std::as_const(*this).value(name, type, what));
}

void Animator::set_trigger(std::string_view name) {
    if (Value* v = value(name, AnimatorParameterType::Trigger, "set_trigger")) {
        v->flag = true;
        // Writing a parameter also wakes an animator halted by stop(), as set_bool, set_float,
        // set_integer and play do. reset_trigger leaves it halted.
        stopped_ = false;
    }
}

void Animator::reset_trigger(std::string_view name) {
    if (Value* v = value(name, AnimatorParameterType::Trigger, "reset_trigger")) {
        v->flag = false;
    }
}

bool Animator::is_trigger_set(std::string_view name) const {
    const Value* v = value(name, AnimatorParameterType::Trigger, "is_trigger_set");
    return v != nullptr && v->flag;
}

void Animator::set_bool(std::string_view name, bool value_to_set) {
    if (Value* v = value(name, AnimatorParameterType::Bool, "set_bool")) {
        v->flag = value_to_set;
        stopped_ = false;
    }
}

bool Animator::get_bool(std::string_view name) const {
    const Value* v = value(name, AnimatorParameterType::Bool, "get_bool");
    return v != nullptr && v->flag;
}

void Animator::set_float(std::string_view name, float value_to_set) {
    if (Value* v = value(name, AnimatorParameterType::Float, "set_float")) {
        v->real = value_to_set;
        stopped_ = false;
    }
}

float Animator::get_float(std::string_view name) const {
    const Value* v = value(name, AnimatorParameterType::Float, "get_float");
    return v != nullptr ? v->real : 0.0f;
}

void Animator::set_integer(std::string_view name, int value_to_set) {
    if (Value* v = value(name, AnimatorParameterType::Int, "set_integer")) {
        v->integer = value_to_set;
        stopped_ = false;
    }
}

int Animator::get_integer(std::string_view name) const {
    const Value* v = value(name, AnimatorParameterType::Int, "get_integer");
    return v != nullptr ? v->integer : 0;
}

bool Animator::has_parameter(std::string_view name) const {
    return controller_ != nullptr && controller_->find_parameter(name) >= 0;
}

// --- states -------------------------------------------------------------------------------------

const AnimatorLayer* Animator::layer_at(int layer, std::string_view what) const {
    if (controller_ == nullptr) {
        log::warning(std::string(what) + ": " + owner_name() + " has no controller");
        return nullptr;
    }
    if (layer < 0 || layer >= static_cast<int>(controller_->layers.size())) {
        log::warning(std::string(what) + ": " + owner_name() + " has no layer " +
                     std::to_string(layer));
        return nullptr;
    }
    return &controller_->layers[layer];
}

void Animator::play(std::string_view state, int layer, double normalized_time) {
    const AnimatorLayer* def = layer_at(layer, "play");
    if (def == nullptr) {
        return;
    }
    const int index = def->find_state(state);
    if (index < 0) {
        log::warning("play: " + owner_name() + " has no state \"" + std::string(state) +
                     "\" in layer \"" + def->name + "\"");
        return;
    }
    // A negative start is raised to 0, while one above 1 is kept. Playing the state that is
    // already playing restarts it, and because enter() changes the generation, events still
    // waiting from the current step are dropped.
    enter(layer, index, std::max(normalized_time, 0.0));
    stopped_ = false;
}

void Animator::stop() {
    // The flag is read at the start of advance(), so a stop from within an event method lets the
    // current step finish and takes hold from the next one.
    stopped_ = true;
}

bool Animator::has_state(std::string_view state, int layer) const {
    return controller_ != nullptr && layer >= 0 &&
           layer < static_cast<int>(controller_->layers.size()) &&
           controller_->layers[layer].find_state(state) >= 0;
}

int Animator::layer_count() const {
    return controller_ == nullptr ? 0 : static_cast<int>(controller_->layers.size());
}

int Animator::layer_index(std::string_view layer) const {
    return controller_ == nullptr ? -1 : controller_->find_layer(layer);
}

double Animator::state_speed(const AnimatorState& state) const {
    double speed = state.speed;
    if (state.speed_parameter >= 0) {
        // A negative parameter value counts as 0 and holds the state in place.
        speed *= std::max(0.0f, values_[state.speed_parameter].real);
    }
    return speed;
}

AnimatorStateInfo Animator::info(int layer, const Playing& playing) const {
    const AnimatorState& state = controller_->layers[layer].states[playing.state];
    const double length = length_micros(state);
    AnimatorStateInfo out;
    out.name = state.name;
    if (length > 0.0) {
        // The value is not clamped or wrapped, so it goes past 1 as playback continues: 2250000 µs
        // in a 1 s state gives 2.25, which in a looping state is a quarter into the third loop.
        out.normalized_time = playing.elapsed / length;
    } else {
        // A state without length has no progress to divide. It reports its start until its first
        // moving step, and from then on at least 1.
        out.normalized_time =
            playing.fresh ? playing.start_normalized : std::max(1.0, playing.start_normalized);
    }
    out.length = state.length;
    out.loop = state.loop;
    // The speed reported is the state's own, parameter included; the animator's overall speed_ is
    // not part of it.
    out.speed = state_speed(state);
    return out;
}

AnimatorStateInfo Animator::current_state(int layer) const {
    if (layer_at(layer, "current_state") == nullptr) {
        return {};
    }
    return info(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::next_state(int layer) const {
    if (layer_at(layer, "next_state") == nullptr || !layers_[layer].transitioning) {
        return {};
    }
    return info(layer, layers_[layer].next);
}

bool Animator::is_in_transition(int layer) const {
    return layer_at(layer, "is_in_transition") != nullptr && layers_[layer].transitioning;
}

// --- stepping -----------------------------------------------------------------------------------

void Animator::advance(Micros delta) {
    // A zero delta is not a reason to return: with the speed above zero and no stop, transitions
    // are still tried, so a trigger can change the state while time stands still.
    if (controller_ == nullptr || speed_ == 0.0f || stopped_) {
        return;
    }
    // Event methods may swap the controller; this one stays alive until the step is over.
    const auto controller = controller_;
    const double scaled = static_cast<double>(delta) * speed_;
    // A swap of the controller ends the step, so the remaining indices are not applied to the new
    // controller's layers.
    for (std::size_t i = 0; i < layers_.size() && controller_ == controller; ++i) {
        advance_layer(static_cast<int>(i), scaled);
    }
}

// Moves one state forward and collects the events it passes, without calling any. The window
// records the stretch covered, for exit_reached to read later in the step; the fade target passes
// null because transitions are not tried during a fade.
void Animator::advance_playing(const AnimatorState& state, Playing& playing, double delta,
                               std::vector<PendingEvent>& events, Window* window) const {
    const double length = length_micros(state);
    const double from = playing.elapsed;
    const bool inclusive = playing.fresh;
    // A zero or negative step counts as not moving: playback does not run backwards, and the state
    // stays fresh, so an event at its starting point still fires on the first real step.
    const bool moved = delta > 0.0;
    if (moved) {
        playing.elapsed += delta;
        playing.fresh = false;
    }
    const double to = playing.elapsed;
    if (window != nullptr) {
        *window = Window{from, to, inclusive, moved};
    }
    if (!moved) {
        return;
    }
    if (length <= 0.0) {
        // A state without length reaches its end in its first step.
        const double start =
            inclusive ? playing.start_normalized : std::max(1.0, playing.start_normalized);
        // Entered at 0, the first step covers 0 to 1 inclusive, so an event at 0.5 fires. Later
        // steps start and end at 1 with the start excluded, which leaves nothing to fire again.
        // Returning here also keeps the loop arithmetic below from dividing by zero.
        const double end = std::max(1.0, playing.start_normalized);
        for (const AnimationEvent& e : state.events) {
            if (in_window(e.time, start, end, inclusive)) {
                events.push_back({state.name, e.method});
            }
        }
        return;
    }
    if (!state.loop) {
        // Elapsed time runs on past the length, so each event point is passed at most once per
        // entry.
        for (const AnimationEvent& e : state.events) {
            if (in_window(point_micros(e.time, length), from, to, inclusive)) {
                events.push_back({state.name, e.method});
            }
        }
        return;
    }
    // Event points are repeated once per loop and tested against the same window. In a 1 s state,
    // a step from 900000 to 1100000 covers loops 0 and 1: an event at 0 fires at loop 1's 1000000,
    // and one at 0.95 at loop 0's 950000.
    const double last_loop = std::floor(to / length);
    const double first_loop = std::max(std::floor(from / length), last_loop - kMaxLoopsPerStep);
    for (double loop = first_loop; loop <= last_loop; loop += 1.0) {
        for (const AnimationEvent& e : state.events) {
            if (in_window(loop * length + point_micros(e.time, length), from, to, inclusive)) {
                events.push_back({state.name, e.method});
            }
        }
    }
}

bool Animator::exit_reached(const AnimatorState& state, const Playing& playing,
                            const Window& window, double exit_time) const {
    const double length = length_micros(state);
    if (length <= 0.0) {
        // A state without length counts as finished after its first moving step, so an exit time
        // up to 1 is met then, whatever the start.
        return !playing.fresh && std::max(1.0, playing.start_normalized) >= exit_time;
    }
    const double first = point_micros(exit_time, length);
    if (!state.loop) {
        // Once reached, the exit stays open, so a transition whose conditions come true later can
        // still be taken.
        return playing.elapsed >= first;
    }
    // A looping state offers the exit point once per loop: was one passed in the last step?
    if (!window.moved) {
        return false;
    }
    if (window.from < first) {
        return first <= window.to;
    }
    // Finds the last exit point at or before the step's start, then asks whether the next one was
    // passed. With a 1 s loop, exit time 0.75 and a step from 1700000 to 1800000, before is 750000
    // and the next point, 1750000, lies within the step. A point exactly at the start counts only
    // on the first step after entry.
    const double before = first + std::floor((window.from - first) / length) * length;
    return (window.inclusive && before == window.from) || before + length <= window.to;
}

// All conditions must hold, and an empty list passes. Nothing is changed here; triggers are used
// up later, once the transition is certain to be taken.
bool Animator::conditions_hold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const Value& v = values_[c.parameter];
        double actual = 0.0;
        switch (controller_->parameters[c.parameter].type) {
            case AnimatorParameterType::Trigger:
            case AnimatorParameterType::Bool:
                actual = v.flag ? 1.0 : 0.0;
                break;
            case AnimatorParameterType::Int:
                actual = static_cast<double>(v.integer);
                break;
            case AnimatorParameterType::Float:
                actual = static_cast<double>(v.real);
                break;
        }
        if (!compare(actual, c.compare, c.threshold)) {
            return false;
        }
    }
    return true;
}

void Animator::try_transitions(int index) {
    Layer& layer = layers_[index];
    if (layer.transitioning) {
        return;
    }
    const AnimatorLayer& def = controller_->layers[index];
    const int current = layer.current.state;
    const AnimatorState& state = def.states[current];

    // Tests one transition and, if it passes, starts it. The exit time and all conditions are
    // checked before anything is written, so a refused transition leaves its triggers set for a
    // later step.
    auto take = [&](const AnimatorTransition& t) {
        if (t.has_exit_time && !exit_reached(state, layer.current, layer.window, t.exit_time)) {
            return false;
        }
        if (!conditions_hold(t)) {
            return false;
        }
        for (const AnimatorCondition& c : t.conditions) {
            if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger) {
                // Parameters belong to the whole animator, so a trigger used by one layer is
                // already down when the layers after it are tried in the same step.
                values_[c.parameter].flag = false;
            }
        }
        if (t.duration <= 0.0) {
            enter(index, t.to, t.offset);
        } else {
            const AnimatorState& to = def.states[t.to];
            // In a fade the old state stays current and keeps playing beside the target. The
            // generation does not change, so events of both states go on firing until the fade
            // ends.
            layer.next = Playing{t.to, t.offset * length_micros(to), t.offset, true};
            layer.transitioning = true;
            layer.transition_elapsed = 0.0;
            layer.transition_duration = std::round(t.duration * 1e6);
        }
        return true;
    };

    // Transitions from every state come first, then those of the playing state, in order.
    for (const AnimatorTransition& t : def.transitions) {
        // Without the check on the target, a condition that stays true would re-enter the playing
        // state step after step; a transition has to allow that explicitly.
        if (t.from == AnimatorTransition::kAnyState &&
            (t.to != current || t.can_transition_to_self) && take(t)) {
            return;
        }
    }
    for (const AnimatorTransition& t : def.transitions) {
        if (t.from == current && take(t)) {
            return;
        }
    }
}

void Animator::advance_layer(int index, double delta) {
    const AnimatorLayer& def = controller_->layers[index];
    Layer& layer = layers_[index];
    std::vector<PendingEvent> events;
    const AnimatorState& current = def.states[layer.current.state];
    advance_playing(current, layer.current, delta * state_speed(current), events, &layer.window);
    bool fade_ended = false;
    if (layer.transitioning) {
        const AnimatorState& next = def.states[layer.next.state];
        advance_playing(next, layer.next, delta * state_speed(next), events, nullptr);
        // The fade is timed with the animator's scaled delta and not with the state speeds, so a
        // slowed or held state does not prolong it.
        layer.transition_elapsed += delta;
        if (layer.transition_elapsed >= layer.transition_duration) {
            // The target takes over with the time it has already played, not from its start. The
            // old window described the state just left, so it is cleared, and transitions wait
            // until the next step.
            layer.current = layer.next;
            layer.next = Playing{};
            layer.transitioning = false;
            layer.window = Window{};
            fade_ended = true;
        }
    }
    // Copied before the events run, because their methods may rebuild layers_ and leave the layer
    // reference dangling. After fire() the layer is looked up again by index.
    const std::uint64_t generation = layer.generation;
    fire(events, index, generation);
    // An event method may have played another state, disabled or destroyed the animator.
    if (!fade_ended && layers_.size() > static_cast<std::size_t>(index) &&
        layers_[index].generation == generation && is_active_and_enabled() &&
        !is_destroy_pending()) {
        try_transitions(index);
    }
}

// Calls the collected events in order. Before each one it checks that the animator is still alive
// and enabled and that the layer has not entered another state; otherwise the rest are dropped.
// Within one event there is no such check, so all receivers still alive get the call.
void Animator::fire(const std::vector<PendingEvent>& events, int layer, std::uint64_t generation) {
    if (events.empty()) {
        return;
    }
    const Ref<Animator> self(this);
    for (const PendingEvent& e : events) {
        if (!self || is_destroy_pending() || !is_active_and_enabled() ||
            layers_.size() <= static_cast<std::size_t>(layer) ||
            layers_[layer].generation != generation) {
            return;
        }
        // Receivers are gathered before any is called, since a method may add or remove components
        // and upset a loop over the object's list. They are held as Refs so that one destroyed by
        // an earlier receiver is skipped.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : game_object().components()) {
            if (c->has_method(e.method)) {
                receivers.emplace_back(c.get());
            }
        }
        if (receivers.empty()) {
            report_missing_method("animation event \"" + e.method + "\" of state \"" + e.state +
                                  "\": " + owner_name() + " has no component with that method");
            continue;
        }
        for (auto& receiver : receivers) {
            if (Component* c = receiver.get()) {
                World::guarded("animation event " + e.method, [&] { c->call_method(e.method); });
            }
        }
    }
}

// --- the frame step -----------------------------------------------------------------------------

void Animators::add(Animator& animator) {
    animators_.emplace_back(&animator);
}

// Visits the animators in the order they were added. The index loop allows for the list growing
// during a step, which would invalidate iterators.
void Animators::run(FramePhase /*phase*/) {
    const FrameTime& time = world_.time();
    // Animators on unscaled time use the real delta, but a paused world still gives them 0.
    const Micros real = world_.paused() ? 0 : time.real_delta;
    // Animators made by event methods are appended and run in this step too.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* animator = animators_[i].get();
        if (animator == nullptr || animator->is_destroy_pending() ||
            !animator->is_active_and_enabled()) {
            continue;
        }
        const Micros delta = animator->unscaled_time() ? real : time.delta;
        World::guarded("animator", [&] { animator->advance(delta); });
    }
    // Dead entries are removed after the loop, so indices do not shift while it runs.
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
