// Engine costs that must grow with what changes, not with the scene: trigger contacts and ray
// queries over many colliders, and the UI refresh of a still screen.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/host/fixed_step.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_scene.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_system.hpp"
#include "scene_fixtures.hpp"

namespace {

// `count` still colliders on a grid two units apart: a quarter triggers, a quarter carried by
// kinematic bodies, each touching its neighbours only.
void BuildColliderGrid(engine::World& world, int count) {
    const int side = 16;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& go = world.create_object("c" + std::to_string(i));
        go.transform().set_position({static_cast<float>(i % side) * 1.9f,
                                     static_cast<float>((i / side) % side) * 1.9f,
                                     static_cast<float>(i / (side * side)) * 1.9f});
        auto& box = go.add_component<engine::BoxCollider>(engine::Vec3(2.0f));
        box.set_is_trigger(i % 4 == 0);
        if (i % 4 == 1) {
            go.add_component<engine::Rigidbody>().set_is_kinematic(true);
        }
    }
}

// One frame's trigger-contact update over still colliders.
void BM_TriggerContactsStill(benchmark::State& state) {
    engine::World world;
    BuildColliderGrid(world, static_cast<int>(state.range(0)));
    engine::FixedStep clock(60);
    world.step(clock.next_delta());
    auto& physics = world.system<engine::PhysicsScene>();
    for (auto _ : state) {
        physics.run(engine::FramePhase::LateUpdate);
    }
    state.counters["contacts"] = static_cast<double>(physics.contact_count());
}
BENCHMARK(BM_TriggerContactsStill)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);

// The same while an object without a collider moves every frame, as most frames of a game
// have something moving: each still collider must then find out that it stood still.
void BM_TriggerContactsStillWhileAnotherObjectMoves(benchmark::State& state) {
    engine::World world;
    BuildColliderGrid(world, static_cast<int>(state.range(0)));
    engine::Transform& mover = world.create_object("mover").transform();
    engine::FixedStep clock(60);
    world.step(clock.next_delta());
    auto& physics = world.system<engine::PhysicsScene>();
    float x = 0.0f;
    for (auto _ : state) {
        x += 1.0f;
        mover.set_position({x, 0.0f, 0.0f});
        physics.run(engine::FramePhase::LateUpdate);
    }
    state.counters["contacts"] = static_cast<double>(physics.contact_count());
}
BENCHMARK(BM_TriggerContactsStillWhileAnotherObjectMoves)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);

// One ray along a row of the grid, every hit sorted by distance.
void BM_RaycastAll(benchmark::State& state) {
    engine::World world;
    BuildColliderGrid(world, static_cast<int>(state.range(0)));
    engine::FixedStep clock(60);
    world.step(clock.next_delta());
    const engine::Ray ray({-5.0f, 0.5f, 0.5f}, {1.0f, 0.01f, 0.0f});
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = engine::physics::raycast_all(ray).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastAll)->Arg(100)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The UI's layout and draw list of the water screen at rest (level 100, twelve bottles).
void BM_UiRefreshStillWaterScreen(benchmark::State& state) {
    bench::WaterBench water(100);
    auto& ui = water.host->world().system<engine::ui::UiSystem>();
    for (auto _ : state) {
        ui.refresh();
    }
    state.counters["items"] = static_cast<double>(ui.draw_list().size());
}
BENCHMARK(BM_UiRefreshStillWaterScreen)->Unit(benchmark::kMicrosecond);

// A whole frame of the water screen at rest.
void BM_WaterFrameStill(benchmark::State& state) {
    bench::WaterBench water(100);
    for (auto _ : state) {
        water.host->step();
    }
}
BENCHMARK(BM_WaterFrameStill)->Unit(benchmark::kMicrosecond);

}  // namespace
