/*
 * Returns pooled objects to the pool, either when their particle system stops or on a direct
 * Despawn call.
 */
#include "app/effects/pooled_item.hpp"

#include "engine/scene/object_pool.hpp"
#include "engine/scene/world.hpp"

void ParticleStopListener::Listen() {
    // Already connected: repeated calls must not add a second subscription.
    if (m_system) {
        return;
    }
    m_system = get_component<engine::ParticleSystem>();
    if (m_system) {
        m_subscription = m_system->on_stopped.connect(
            *this, [this](engine::ParticleSystem&) { OnParticleSystemStopped(); });
    }
}

void ParticleStopListener::on_disable() {
    if (engine::ParticleSystem* system = m_system.get()) {
        system->on_stopped.disconnect(m_subscription);
    }
    // Cleared so that Listen can connect again when the object is reused.
    m_system = nullptr;
}

void ParticlePoolItem::OnParticleSystemStopped() {
    world().system<engine::ObjectPool>().despawn(game_object());
}

void PooledItem::Despawn() {
    world().system<engine::ObjectPool>().despawn(game_object());
    IsDespawned = true;
}
