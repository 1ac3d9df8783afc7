/*
 * Runs pooled effects, the object pool and particle recolouring in a TestHost, whose clock moves
 * only when a test steps it. The pool tests build a template effect, spawn copies of it and step
 * past its playing time to see whether each copy goes back by itself. The template's 1 s of
 * emission and 0.5 s of particle life set the limits they use: still playing at 1.4 s, back in the
 * pool at 1.6 s.
 */
#include <gtest/gtest.h>

#include "app/effects/particle_modify.hpp"
#include "app/effects/pooled_item.hpp"
#include "engine/host/test_host.hpp"
#include "engine/scene/object_pool.hpp"

namespace {

// A template of a one-shot effect: 1 s of emission, particles living 0.5 s.
template <class Item>
engine::GameObject& EffectTemplate(engine::World& world) {
    // The item type is the only thing that varies, so ParticlePoolItem and PooledItem are tested
    // on the same effect. Looping must be off, since a looping effect never plays out and would
    // not return.
    engine::GameObject& effect = world.create_template("Burst");
    auto& particles = effect.add_component<engine::ParticleSystem>();
    particles.set_loop(false);
    particles.set_duration(1.0f);
    particles.set_start_lifetime(0.5f);
    effect.add_component<Item>();
    return effect;
}

TEST(ParticlePoolItem, GoesBackToThePoolWhenItsEffectHasPlayedOut) {
    engine::TestHost host;
    engine::World& world = host.world();
    engine::ObjectPool& pool = world.system<engine::ObjectPool>();
    engine::GameObject& burst = EffectTemplate<ParticlePoolItem>(world);

    engine::GameObject& first = pool.spawn(burst);
    host.step_seconds(1.4);
    EXPECT_TRUE(first.active_self());
    host.step_seconds(0.2);
    EXPECT_FALSE(first.active_self());
    // The count is of copies waiting in the pool. It is 1 again after the second round because the
    // one copy was reused; a newly made copy would bring it to 2.
    EXPECT_EQ(pool.despawned_count(burst), 1);

    // The next spawn takes the same object, which plays and returns again.
    engine::GameObject& again = pool.spawn(burst);
    EXPECT_EQ(&again, &first);
    host.step_seconds(1.6);
    EXPECT_FALSE(again.active_self());
    EXPECT_EQ(pool.despawned_count(burst), 1);
}

TEST(PooledItem, KnowsWhetherItIsInThePool) {
    engine::TestHost host;
    engine::World& world = host.world();
    engine::ObjectPool& pool = world.system<engine::ObjectPool>();
    engine::GameObject& burst = EffectTemplate<PooledItem>(world);

    // The pointer is kept across despawn and spawn. That works because the pool reuses the object
    // instead of destroying it, so the flag read after the second spawn belongs to the same
    // component.
    auto* item = pool.spawn(burst).get_component<PooledItem>();
    EXPECT_FALSE(item->IsDespawned);
    host.step_seconds(1.6);
    EXPECT_TRUE(item->IsDespawned);
    pool.spawn(burst);
    EXPECT_FALSE(item->IsDespawned);
    // Bound to a scene event by name.
    EXPECT_TRUE(item->call_method("Despawn"));
    EXPECT_TRUE(item->IsDespawned);
}

TEST(ObjectPool, DestroysWhatItDidNotMake) {
    engine::TestHost host;
    // The object comes from create_object and not from spawn, so the pool has no template to file
    // it under. The Ref turns false once the object is destroyed, which is checked after a full
    // frame.
    engine::Ref<engine::GameObject> stray(host.world().create_object("Stray"));
    host.world().system<engine::ObjectPool>().despawn(*stray);
    host.step();
    EXPECT_FALSE(stray);
}

TEST(ParticleModify, ColoursOnlyItsOwnEffectsThroughInstances) {
    engine::TestHost host;
    engine::World& world = host.world();
    auto shared = std::make_shared<engine::Material>("Sparks");
    auto make = [&](const char* name) -> engine::ParticleSystemRenderer& {
        auto& renderer = world.create_object(name).add_component<engine::ParticleSystemRenderer>();
        renderer.set_shared_material(shared);
        return renderer;
    };
    engine::ParticleSystemRenderer& listed = make("Listed");
    engine::ParticleSystemRenderer& other = make("Other");
    auto& modify = world.create_object("Modify").add_component<ParticleModify>();
    // The null entry stands for an empty slot in the list, which SetColor has to skip.
    modify.PsrColorNeedSets = {&listed, nullptr};

    const engine::Vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    modify.SetColor(red);
    EXPECT_EQ(listed.material().color(), red);
    EXPECT_EQ(shared->color(), engine::Vec4(1.0f));
    // Asked through shared_material(), so the check sees whether the unlisted renderer still holds
    // the common material itself.
    EXPECT_EQ(other.shared_material(), shared);
}

}  // namespace
