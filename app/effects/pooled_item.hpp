#pragma once

#include "engine/anim/particle_system.hpp"
#include "engine/scene/component.hpp"

// Hears when the particle system on the same object stops, while active and enabled.
class ParticleStopListener : public engine::Component {
  public:
    ParticleStopListener() = default;
    // A copy listens to its own object's system, once enabled.
    ParticleStopListener(const ParticleStopListener& other) : engine::Component(other) {}

    void on_enable() override { Listen(); }
    void start() override { Listen(); }
    void on_disable() override;

  protected:
    virtual void OnParticleSystemStopped() = 0;

  private:
    void Listen();

    engine::Ref<engine::ParticleSystem> m_system;
    engine::Signal<engine::ParticleSystem&>::Id m_subscription = 0;
};

// Returns its object to the object pool as soon as its particle effect has played out.
class ParticlePoolItem : public engine::ComponentBase<ParticlePoolItem, ParticleStopListener> {
  protected:
    void OnParticleSystemStopped() override;
};

// A pooled particle effect that knows whether it is in the pool.
class PooledItem : public engine::ComponentBase<PooledItem, ParticleStopListener> {
  public:
    PooledItem() { register_method("Despawn", &PooledItem::Despawn); }

    // Kept for the scenes that set it; nothing reads it.
    bool DespawnWhenOutCamera = false;
    // In the pool: set by Despawn, cleared whenever the object is enabled.
    bool IsDespawned = false;

    // Returns the object to the object pool at once.
    void Despawn();

    void on_enable() override {
        IsDespawned = false;
        ParticleStopListener::on_enable();
    }

  protected:
    void OnParticleSystemStopped() override { Despawn(); }
};
