#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/frame_phase.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/clock.hpp"

namespace engine {

class World;

// A particle effect as a timed object: it emits for `duration` seconds (or cycle after cycle
// when looping) from play until stop, and its particles live up to `start_lifetime` seconds
// after they are emitted. The game sees the timeline:
//
//   is_playing  from play until the duration has elapsed (not looping) or until stop;
//   is_alive    while particles may still be alive: from play until start_lifetime after
//               emission ended, or until clear;
//   is_stopped  when it is not alive.
//
// When it stops being alive it emits on_stopped, then applies its stop action. The frame's
// animation step advances it by scaled game time (or real time when unscaled_time is set)
// times simulation_speed. A system that plays on awake starts in the animation step of the
// frame it became active in, so settings made right after add_component still apply.
// Deactivating it clears it silently.
//
// While emitting it emits `rate_over_time` particles a second (particle k is due k / rate
// seconds after play), up to `max_particles` alive at once, within `shape_radius` of its world
// position and with a velocity of `start_speed` in a random direction, in world space. Each
// particle dies when its age reaches start_lifetime. The directions and spreads come from a
// generator seeded by the system's creation order in its world, so a replay draws the same
// particles.
class ParticleSystem final : public ComponentBase<ParticleSystem> {
  public:
    enum class StopAction { None, Disable, Destroy };

    struct Particle {
        Vec3 origin{0.0f};    // where it was emitted, in world space
        Vec3 velocity{0.0f};  // world units a second
        Micros age = 0;       // since emission

        Vec3 position() const {
            return origin + velocity * static_cast<float>(micros_to_seconds(age));
        }
    };

    ParticleSystem() = default;
    // A copy has the settings of the original; it is stopped and has no subscribers.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override = default;

    // --- settings -----------------------------------------------------------------------------
    float duration() const { return duration_; }
    void set_duration(float seconds) { duration_ = seconds < 0.0f ? 0.0f : seconds; }
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool play_on_awake() const { return play_on_awake_; }
    void set_play_on_awake(bool play) { play_on_awake_ = play; }
    float start_lifetime() const { return start_lifetime_; }
    void set_start_lifetime(float seconds) { start_lifetime_ = seconds < 0.0f ? 0.0f : seconds; }
    const Vec4& start_color() const { return start_color_; }
    void set_start_color(const Vec4& rgba) { start_color_ = rgba; }
    float simulation_speed() const { return simulation_speed_; }
    void set_simulation_speed(float speed) { simulation_speed_ = speed < 0.0f ? 0.0f : speed; }
    bool unscaled_time() const { return unscaled_time_; }
    void set_unscaled_time(bool unscaled) { unscaled_time_ = unscaled; }
    StopAction stop_action() const { return stop_action_; }
    void set_stop_action(StopAction action) { stop_action_ = action; }
    float rate_over_time() const { return rate_over_time_; }
    void set_rate_over_time(float per_second) {
        rate_over_time_ = per_second < 0.0f ? 0.0f : per_second;
    }
    int max_particles() const { return max_particles_; }
    void set_max_particles(int count) { max_particles_ = count < 0 ? 0 : count; }
    float start_speed() const { return start_speed_; }
    void set_start_speed(float speed) { start_speed_ = speed; }
    // The edge of a particle's square.
    float start_size() const { return start_size_; }
    void set_start_size(float size) { start_size_ = size < 0.0f ? 0.0f : size; }
    float shape_radius() const { return shape_radius_; }
    void set_shape_radius(float radius) { shape_radius_ = radius < 0.0f ? 0.0f : radius; }

    // --- control: with_children applies the call to active descendant systems too ---------------
    // Starts emitting from time 0; resumes a paused system; does nothing to one emitting.
    void play(bool with_children = true);
    // Ends emission; the particles die out over start_lifetime, or at once with `clear`.
    void stop(bool with_children = true, bool clear = false);
    // Holds the timeline where it is, until play.
    void pause(bool with_children = true);
    // Removes the particles: a system that no longer emits is stopped by it.
    void clear(bool with_children = true);

    bool is_playing() const { return emitting_ && !paused_; }
    bool is_emitting() const { return emitting_; }
    bool is_paused() const { return paused_; }
    bool is_alive() const { return alive_; }
    bool is_stopped() const { return !alive_; }
    // Seconds into the current cycle: 0 at play, up to the duration.
    float time() const { return static_cast<float>(micros_to_seconds(cycle_time_)); }
    // The live particles, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }

    // Emitted when the system stops being alive (its stop action follows).
    Signal<ParticleSystem&> on_stopped;

    // One step of `delta` microseconds of the system's clock (before simulation_speed). The
    // frame's animation step calls it; tests and tools may too.
    void advance(Micros delta);

    void awake() override;
    void on_enable() override;
    void on_disable() override;

  private:
    friend class ParticleSystems;

    std::vector<ParticleSystem*> family(bool with_children);
    void play_self();
    void stop_self(bool clear);
    void clear_self();
    void finish();
    void age_particles(Micros step);
    void emit_until(Micros emission_end);

    float duration_ = 5.0f;
    bool loop_ = true;
    bool play_on_awake_ = true;
    float start_lifetime_ = 5.0f;
    Vec4 start_color_{1.0f, 1.0f, 1.0f, 1.0f};
    float simulation_speed_ = 1.0f;
    bool unscaled_time_ = false;
    StopAction stop_action_ = StopAction::None;
    float rate_over_time_ = 10.0f;
    int max_particles_ = 1000;
    float start_speed_ = 0.5f;
    float start_size_ = 0.1f;
    float shape_radius_ = 0.05f;

    bool emitting_ = false;
    bool alive_ = false;
    bool paused_ = false;
    bool awake_play_pending_ = false;
    Micros cycle_time_ = 0;  // into the current emission cycle
    Micros dying_time_ = 0;  // since emission ended
    Micros since_play_ = 0;
    std::int64_t emitted_ = 0;  // since play, those dropped at max_particles included
    std::vector<Particle> particles_;
    RandomGenerator random_;
};

// Runs every particle system in creation order in the animation phase of each frame.
class ParticleSystems final : public System {
  public:
    explicit ParticleSystems(World& world) : world_(world) {}
    static std::vector<FramePhase> phases() { return {FramePhase::Animation}; }

    void add(ParticleSystem& system);
    void run(FramePhase phase) override;

  private:
    World& world_;
    std::vector<Ref<ParticleSystem>> systems_;
    int created_ = 0;
};

}  // namespace engine
