#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

class IDespawnablePoolController {
  public:
    virtual ~IDespawnablePoolController() = default;
    virtual void DespawnAll() = 0;
};

// The base of the game's in-level object pools. Pooling is not in use: every operation does
// nothing and spawning gives no object, so derived pools behave as empty ones.
// Derive as `class Pool : public engine::ComponentBase<Pool, BaseInGamePoolController<Item>>`.
template <class T>
class BaseInGamePoolController : public engine::Component, public IDespawnablePoolController {
  public:
    std::vector<T*> spawnedObjects;

    virtual void Initialize() {}
    virtual void DeInitialize() {}
    virtual T* Spawn(const T& /*original*/, engine::Transform* /*parent*/,
                     bool /*worldPositionStays*/) {
        return nullptr;
    }
    virtual T* Spawn(const T& /*original*/, const engine::Vec3& /*position*/,
                     const engine::Quat& /*rotation*/) {
        return nullptr;
    }
    virtual void Despawn(T& /*item*/) {}
    void DespawnAll() override {}
};
