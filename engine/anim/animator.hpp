#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/frame_phase.hpp"
#include "engine/time/clock.hpp"

namespace engine {

class World;

// What a layer plays: a state, or nothing (an empty name) when there is none.
struct AnimatorStateInfo {
    std::string name;
    // Loops completed plus the position in the current one; a non-looping state goes on
    // counting past 1 (it holds its last pose meanwhile).
    double normalized_time = 0.0;
    double length = 0.0;  // seconds
    bool loop = false;
    double speed = 1.0;

    bool is(std::string_view state) const { return name == state; }
    bool valid() const { return !name.empty(); }
};

// Plays an AnimatorController: per layer, one state at a time, moved on by transitions whose
// conditions hold. Each frame's animation step advances the time of the playing states, fires
// the timed events that time passes (as named methods on every component of this object that
// has them), then tries the transitions of the layer.
//
// Timing: a state played (or an animator made) during a frame is advanced by that frame's
// delta; a state entered by a transition starts advancing in the next frame. At most one
// transition starts per layer and frame. While a layer cross-fades it tries no transitions;
// triggers set meanwhile wait until a transition uses them.
//
// Speed 0 freezes the animator: time stands, no event fires and no transition starts.
// Disabling the animator (or its object) puts it back to the default states and parameter
// values unless keep_state_on_disable is set.
class Animator final : public ComponentBase<Animator> {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    // A copy has the controller and settings of the original and starts afresh.
    Animator(const Animator& other);
    ~Animator() override = default;

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Starts the default states with default parameter values.
    void set_controller(std::shared_ptr<const AnimatorController> controller);

    // --- parameters: an unknown name or a parameter of another type logs a warning ----------
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool is_trigger_set(std::string_view name) const;
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;
    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    void set_integer(std::string_view name, int value);
    int get_integer(std::string_view name) const;
    bool has_parameter(std::string_view name) const;

    // --- states -----------------------------------------------------------------------------
    // Switches the layer to `state` at once, ending any cross-fade. Events from
    // `normalized_time` on fire as the time reaches them; those before it do not.
    void play(std::string_view state, int layer = 0, double normalized_time = 0.0);
    bool has_state(std::string_view state, int layer = 0) const;
    // Holds every layer where it stands: time stands, no event fires and no transition starts
    // until the next play or parameter change (or a reset by disabling).
    void stop();
    bool is_stopped() const { return stopped_; }
    AnimatorStateInfo current_state(int layer = 0) const;
    // The destination of the cross-fade in progress; invalid when there is none.
    AnimatorStateInfo next_state(int layer = 0) const;
    bool is_in_transition(int layer = 0) const;
    int layer_count() const;
    int layer_index(std::string_view layer) const;

    // --- playback settings ------------------------------------------------------------------
    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
    // Real time instead of scaled game time (it still stops while the app is paused).
    bool unscaled_time() const { return unscaled_time_; }
    void set_unscaled_time(bool unscaled) { unscaled_time_ = unscaled; }
    bool keep_state_on_disable() const { return keep_state_on_disable_; }
    void set_keep_state_on_disable(bool keep) { keep_state_on_disable_ = keep; }

    // One animation step of `delta` microseconds of the animator's clock. The frame's
    // animation step calls it; tests and tools may too.
    void advance(Micros delta);

    void awake() override;
    void on_enable() override;
    void on_disable() override;

  private:
    struct Value {
        bool flag = false;  // bools and triggers
        int integer = 0;
        float real = 0.0f;
    };
    // A state being played: its time in microseconds of state time.
    struct Playing {
        int state = -1;
        double elapsed = 0.0;
        double start_normalized = 0.0;
        bool fresh = true;  // not advanced yet: its start time is still to be passed
    };
    // The span of state time the last advance covered, for exit times.
    struct Window {
        double from = 0.0;
        double to = 0.0;
        bool inclusive = false;
        bool moved = false;
    };
    struct Layer {
        Playing current;
        Playing next;
        bool transitioning = false;
        double transition_elapsed = 0.0;
        double transition_duration = 0.0;
        Window window;
        std::uint64_t generation = 0;  // changes whenever the playing state does
    };
    struct PendingEvent {
        std::string state;
        std::string method;
    };

    void reset_runtime();
    void enter(int layer, int state, double normalized_time);
    void advance_layer(int index, double delta);
    void advance_playing(const AnimatorState& state, Playing& playing, double delta,
                         std::vector<PendingEvent>& events, Window* window) const;
    bool exit_reached(const AnimatorState& state, const Playing& playing, const Window& window,
                      double exit_time) const;
    bool conditions_hold(const AnimatorTransition& transition) const;
    void try_transitions(int index);
    void fire(const std::vector<PendingEvent>& events, int layer, std::uint64_t generation);
    AnimatorStateInfo info(int layer, const Playing& playing) const;
    const AnimatorLayer* layer_at(int layer, std::string_view what) const;
    Value* value(std::string_view name, AnimatorParameterType type, std::string_view what);
    const Value* value(std::string_view name, AnimatorParameterType type,
                       std::string_view what) const;
    double state_speed(const AnimatorState& state) const;
    std::string owner_name() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<Layer> layers_;
    float speed_ = 1.0f;
    bool unscaled_time_ = false;
    bool keep_state_on_disable_ = false;
    bool reset_on_enable_ = false;
    bool stopped_ = false;
    std::uint64_t generations_ = 0;
};

// Runs every animator in creation order in the animation phase of each frame.
class Animators final : public System {
  public:
    explicit Animators(World& world) : world_(world) {}
    static std::vector<FramePhase> phases() { return {FramePhase::Animation}; }

    void add(Animator& animator);
    void run(FramePhase phase) override;

  private:
    World& world_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
