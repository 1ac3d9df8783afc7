/*
 * Runs the timelines of particle systems and spawns, ages and removes their particles. Each frame
 * ParticleSystems::run() walks the registered systems and calls advance(), which ages the live
 * particles, emits the ones that came due and ends in finish() once the last could have died. The
 * public controls collect a family of systems and change the same emitting_, alive_ and paused_
 * flags that advance() reads. awake() has to register a system first, which also seeds its
 * generator.
 */
#include "engine/anim/particle_system.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {

// The timeline, the particles, the generator and on_stopped are left at their defaults. A new
// setting must be added to this list, or copies silently get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentBase<ParticleSystem>(other),
      duration_(other.duration_),
      loop_(other.loop_),
      play_on_awake_(other.play_on_awake_),
      start_lifetime_(other.start_lifetime_),
      start_color_(other.start_color_),
      simulation_speed_(other.simulation_speed_),
      unscaled_time_(other.unscaled_time_),
      stop_action_(other.stop_action_),
      rate_over_time_(other.rate_over_time_),
      max_particles_(other.max_particles_),
      start_speed_(other.start_speed_),
      start_size_(other.start_size_),
      shape_radius_(other.shape_radius_) {}

void ParticleSystem::awake() {
    world().system<ParticleSystems>().add(*this);
}

void ParticleSystem::on_enable() {
    // Only a request that run() picks up; a play, stop or pause made before then withdraws it. It
    // is set at each enabling, so reactivation can play again.
    awake_play_pending_ = true;
}

void ParticleSystem::on_disable() {
    awake_play_pending_ = false;
    // finish() is bypassed, so there is no signal and no stop action. paused_ must go too, or the
    // next play_self() would merely resume.
    emitting_ = alive_ = paused_ = false;
    cycle_time_ = dying_time_ = 0;
    particles_.clear();
}

std::vector<ParticleSystem*> ParticleSystem::family(bool with_children) {
    std::vector<ParticleSystem*> out{this};
    if (with_children) {
        for (ParticleSystem* child : game_object().get_components_in_children<ParticleSystem>()) {
            if (child != this) {
                out.push_back(child);
            }
        }
    }
    return out;
}

void ParticleSystem::play(bool with_children) {
    for (ParticleSystem* system : family(with_children)) {
        system->play_self();
    }
}

void ParticleSystem::stop(bool with_children, bool clear) {
    // Stop actions may deactivate or destroy members of the family on the way.
    std::vector<Ref<ParticleSystem>> systems;
    for (ParticleSystem* system : family(with_children)) {
        systems.emplace_back(system);
    }
    for (auto& ref : systems) {
        if (ParticleSystem* system = ref.get()) {
            system->stop_self(clear);
        }
    }
}

void ParticleSystem::pause(bool with_children) {
    for (ParticleSystem* system : family(with_children)) {
        system->awake_play_pending_ = false;
        // A system that is not alive stays unpaused, so a later play starts it instead of resuming
        // nothing.
        system->paused_ = system->alive_;
    }
}

void ParticleSystem::clear(bool with_children) {
    // clear_self() can reach finish(), whose subscribers and stop action may destroy other
    // members, hence the references.
    std::vector<Ref<ParticleSystem>> systems;
    for (ParticleSystem* system : family(with_children)) {
        systems.emplace_back(system);
    }
    for (auto& ref : systems) {
        if (ParticleSystem* system = ref.get()) {
            system->clear_self();
        }
    }
}

void ParticleSystem::play_self() {
    awake_play_pending_ = false;
    // Resuming keeps the clocks and emitted_; a system paused while dying goes on dying and does
    // not emit again.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (emitting_) {
        return;
    }
    emitting_ = alive_ = true;
    // since_play_ and emitted_ restart together because emit_until() compares due times counted
    // from one with the other. Particles left from an earlier play stay and age out.
    cycle_time_ = dying_time_ = since_play_ = 0;
    emitted_ = 0;
}

void ParticleSystem::stop_self(bool clear) {
    awake_play_pending_ = false;
    paused_ = false;
    // A second stop must not restart dying_time_, which would keep the system alive longer.
    if (emitting_) {
        emitting_ = false;
        dying_time_ = 0;
    }
    if (clear) {
        clear_self();
    }
}

void ParticleSystem::clear_self() {
    // Emission goes on after a clear; a system that no longer emits has nothing left.
    particles_.clear();
    if (alive_ && !emitting_) {
        finish();
    }
}

void ParticleSystem::finish() {
    // Reset before the signal, so subscribers see a stopped system and a play() they make is not
    // overwritten here.
    emitting_ = alive_ = paused_ = false;
    dying_time_ = 0;
    particles_.clear();
    // A subscriber may destroy this component, so no member may be read after the signal until
    // this reference is checked.
    const Ref<ParticleSystem> self(this);
    World::guarded("particle system stopped", [&] { on_stopped.emit(*this); });
    if (!self || is_destroy_pending()) {
        return;
    }
    switch (stop_action_) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            game_object().set_active(false);
            break;
        case StopAction::Destroy:
            world().destroy(game_object());
            break;
    }
}

void ParticleSystem::advance(Micros delta) {
    if (paused_ || !alive_) {
        return;
    }
    const auto step = static_cast<Micros>(
        std::llround(static_cast<double>(delta) * static_cast<double>(simulation_speed_)));
    // Ageing comes before emission: emit_until() gives new particles their full age, and ageing
    // them afterwards would count the step twice.
    age_particles(step);
    if (emitting_) {
        const Micros duration = seconds_to_micros(duration_);
        cycle_time_ += step;
        since_play_ += step;
        if (loop_) {
            // Only the cycle clock wraps, 4.9 s plus 0.2 s becoming 0.1 s for a 5 s duration;
            // since_play_ runs on, so emission stays even across cycles. A zero duration would
            // divide by zero.
            cycle_time_ = duration > 0 ? cycle_time_ % duration : 0;
            emit_until(since_play_);
            return;
        }
        if (cycle_time_ < duration) {
            emit_until(since_play_);
            return;
        }
        // The rest of the step after emission ended already counts towards the particles' end.
        dying_time_ = cycle_time_ - duration;
        cycle_time_ = duration;
        emitting_ = false;
        // With a duration of 1 s, a step from 0.9 s to 1.2 s leaves 0.2 s of dying time and emits
        // up to 1.0 s.
        emit_until(since_play_ - dying_time_);
    } else {
        dying_time_ += step;
    }
    if (dying_time_ >= seconds_to_micros(start_lifetime_)) {
        finish();
    }
}

void ParticleSystem::age_particles(Micros step) {
    const Micros lifetime = seconds_to_micros(start_lifetime_);
    for (Particle& particle : particles_) {
        particle.age += step;
    }
    std::erase_if(particles_, [lifetime](const Particle& p) { return p.age >= lifetime; });
}

// Emits the particles due from the last emission up to `emission_end` (time since play), each
// already as old as the time since it was due.
void ParticleSystem::emit_until(Micros emission_end) {
    // Written as a negation so that NaN is turned away along with zero.
    if (!(rate_over_time_ > 0.0f)) {
        return;
    }
    const double interval = static_cast<double>(kMicrosPerSecond) / rate_over_time_;
    // Multiplying from k avoids accumulated rounding: at 3 a second, particle 3 is due at 1000000,
    // not 999999.
    auto due_time = [interval](std::int64_t k) {
        return static_cast<Micros>(std::llround(static_cast<double>(k) * interval));
    };
    const Micros lifetime = seconds_to_micros(start_lifetime_);
    const Vec3 at = transform().position();
    // The end is exclusive: 1 s at 10 a second gives particles 0 to 9.
    for (Micros due = due_time(emitted_); due < emission_end; due = due_time(++emitted_)) {
        const Micros age = since_play_ - due;
        // Skipped particles still advance emitted_, so they are not made up for later.
        if (age >= lifetime || particles_.size() >= static_cast<std::size_t>(max_particles_)) {
            continue;
        }
        const Vec3 spread = random_.inside_unit_sphere() * shape_radius_;
        const Vec3 velocity = random_.on_unit_sphere() * start_speed_;
        particles_.push_back({at + spread, velocity, age});
    }
}

// --- the frame step -----------------------------------------------------------------------------

void ParticleSystems::add(ParticleSystem& system) {
    // The counter never goes down, so removing systems does not shift later seeds.
    system.random_.init_state(created_++);
    systems_.emplace_back(&system);
}

void ParticleSystems::run(FramePhase /*phase*/) {
    const FrameTime& time = world_.time();
    const Micros real = world_.paused() ? 0 : time.real_delta;
    // Subscribers called from advance() may add systems and reallocate the vector, so it is walked
    // by index.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* system = systems_[i].get();
        if (system == nullptr || system->is_destroy_pending() || !system->is_active_and_enabled()) {
            continue;
        }
        if (system->awake_play_pending_) {
            system->awake_play_pending_ = false;
            if (system->play_on_awake_) {
                system->play_self();
            }
        }
        const Micros delta = system->unscaled_time_ ? real : time.delta;
        World::guarded("particle system", [&] { system->advance(delta); });
    }
    std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
}

}  // namespace engine
