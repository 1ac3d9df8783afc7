#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/host/fixed_step.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"

namespace {

// A component with a little per-frame work: it bobs its object along y.
class Bobber : public engine::ComponentBase<Bobber> {
  public:
    explicit Bobber(float speed = 1.0f) : speed_(speed) {}

    void update() override {
        phase_ += speed_ * world().time().delta_seconds();
        const engine::Vec3 p = transform().local_position();
        transform().set_local_position({p.x, std::sin(phase_), p.z});
    }

    engine::Routine tick_every_frame() {
        for (;;) {
            co_await engine::next_frame();
            ++ticks_;
        }
    }

    std::int64_t ticks() const { return ticks_; }

  private:
    float speed_;
    float phase_ = 0.0f;
    std::int64_t ticks_ = 0;
};

struct BusyWorld {
    engine::World world;
    engine::FixedStep clock{60};
    std::vector<Bobber*> bobbers;

    BusyWorld(int components, int routines, int tweens) {
        for (int i = 0; i < components; ++i) {
            auto& object = world.create_object("bobber " + std::to_string(i));
            bobbers.push_back(&object.add_component<Bobber>(0.5f + static_cast<float>(i % 7)));
        }
        for (int i = 0; i < routines; ++i) {
            Bobber& owner = *bobbers[static_cast<std::size_t>(i) % bobbers.size()];
            engine::start_routine(owner, owner.tick_every_frame());
        }
        // Endless back-and-forth moves on x (the bobbers own y), so every tween stays running.
        auto& tween_system = world.system<engine::TweenSystem>();
        for (int i = 0; i < tweens; ++i) {
            engine::Transform& t =
                bobbers[static_cast<std::size_t>(i) % bobbers.size()]->transform();
            tween_system.move_local_x(t, 3.0f, 1.0f).set_loops(-1, engine::TweenLoop::Yoyo);
        }
        // Past the first frames: starts have run and the tweens have begun.
        for (int i = 0; i < 3; ++i) {
            step();
        }
    }

    void step() { world.step(clock.next_delta()); }
};

// One busy frame: 1,000 updating components, 100 routines resumed each frame, 500 tweens.
void BM_BusyFrame(benchmark::State& state) {
    BusyWorld busy(1000, 100, 500);
    for (auto _ : state) {
        busy.step();
    }
    auto& routines = busy.world.system<engine::RoutineScheduler>();
    auto& tweens = busy.world.system<engine::TweenSystem>();
    if (routines.running_count() != 100 || tweens.active_count() != 500) {
        state.SkipWithError("the busy world lost routines or tweens");
    }
    state.counters["routines"] = static_cast<double>(routines.running_count());
    state.counters["tweens"] = static_cast<double>(tweens.active_count());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// Owns routines and does nothing else each frame.
class RoutineOwner : public engine::ComponentBase<RoutineOwner> {
  public:
    engine::Routine tick_every_frame() {
        for (;;) {
            co_await engine::next_frame();
        }
    }
};

// A frame whose only work is the routine step: each routine resumes once, spread over 100
// owners that have no per-frame update of their own.
void BM_RoutineStep(benchmark::State& state) {
    engine::World world;
    engine::FixedStep clock{60};
    std::vector<RoutineOwner*> owners;
    for (int i = 0; i < 100; ++i) {
        owners.push_back(
            &world.create_object("owner " + std::to_string(i)).add_component<RoutineOwner>());
    }
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        RoutineOwner& owner = *owners[static_cast<std::size_t>(i) % owners.size()];
        engine::start_routine(owner, owner.tick_every_frame());
    }
    world.step(clock.next_delta());
    for (auto _ : state) {
        world.step(clock.next_delta());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
