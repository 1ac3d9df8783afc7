#pragma once

#include <vector>

#include "engine/scene/frame_phase.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class GameObject;
class Transform;
class World;

// Reuses copies of templates: spawn gives a copy of `original` (one despawned earlier if
// there is one, else a new one) and despawn deactivates a copy and keeps it for the next spawn
// of the same original. An object the pool did not make is destroyed by despawn.
class ObjectPool final : public System {
  public:
    explicit ObjectPool(World& world) : world_(world) {}
    static std::vector<FramePhase> phases() { return {}; }
    void run(FramePhase /*phase*/) override {}

    GameObject& spawn(const GameObject& original, Transform* parent = nullptr);
    void despawn(GameObject& object);
    // Made by this pool and not destroyed since.
    bool is_pooled(const GameObject& object) const;
    // Copies of `original` waiting for a spawn.
    int despawned_count(const GameObject& original) const;

  private:
    struct Entry {
        ObjectId original;
        Ref<GameObject> copy;
        bool despawned = false;
    };
    Entry* entry_of(const GameObject& object);

    World& world_;
    std::vector<Entry> entries_;
};

}  // namespace engine
