/*
 * Keeps an entry for each copy it makes, holding the original's id, a Ref to the copy and whether
 * the copy is waiting. spawn looks there for a waiting copy before asking the world for a new one,
 * and despawn marks the entry and deactivates the copy.
 */
#include "engine/scene/object_pool.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace engine {

GameObject& ObjectPool::spawn(const GameObject& original, Transform* parent) {
    // Copies destroyed elsewhere leave empty Refs; dropping them first lets the loop dereference
    // entry.copy unchecked.
    std::erase_if(entries_, [](const Entry& e) { return !e.copy; });
    for (Entry& entry : entries_) {
        if (entry.despawned && entry.original == original.id()) {
            GameObject& copy = *entry.copy;
            entry.despawned = false;
            copy.transform().set_parent(parent, false);
            copy.set_active(true);
            return copy;
        }
    }
    GameObject& copy = world_.instantiate(original, parent);
    entries_.push_back({original.id(), Ref<GameObject>(&copy), false});
    return copy;
}

void ObjectPool::despawn(GameObject& object) {
    Entry* entry = entry_of(object);
    if (entry == nullptr) {
        log::warning("pool: \"" + object.name() + "\" was not spawned by the pool; destroyed");
        world_.destroy(object);
        return;
    }
    // Marked before set_active, because a spawn made during the deactivation could move or erase
    // the entries and leave this pointer dangling.
    entry->despawned = true;
    object.set_active(false);
}

bool ObjectPool::is_pooled(const GameObject& object) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.copy.get() == &object; });
}

int ObjectPool::despawned_count(const GameObject& original) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.despawned && e.copy && e.original == original.id();
    }));
}

ObjectPool::Entry* ObjectPool::entry_of(const GameObject& object) {
    for (Entry& entry : entries_) {
        if (entry.copy.get() == &object) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace engine
