// Deferred and immediate destruction of objects and components.
#include "engine/scene/world.hpp"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.hpp"
#include "engine/scene/change_serial.hpp"

namespace engine {

// --- destruction ------------------------------------------------------------------------------

void World::destroy(GameObject& object) {
    if (object.is_destroy_pending()) {
        return;
    }
    // Only queues; destroy_pending_ goes up when the object is really freed. An object queued
    // twice does no harm, as run_destroys skips a handle that no longer resolves.
    pending_object_destroys_.emplace_back(&object);
}

void World::destroy(GameObject& object, float delay_seconds) {
    if (delay_seconds <= 0.0f) {
        destroy(object);
        return;
    }
    delayed_destroys_.push_back(
        {Ref<GameObject>(&object), time_.time + seconds_to_micros(delay_seconds)});
}

void World::destroy(Component& component) {
    // Tree walks reach an object's children through its transform, so it cannot be removed alone.
    if (dynamic_cast<Transform*>(&component) == &component.game_object().transform()) {
        log::error("destroy: a transform goes only with its object");
        return;
    }
    pending_component_destroys_.emplace_back(&component);
}

void World::destroy_immediate(GameObject& object) {
    free_object_tree(object);
}

void World::free_object_tree(GameObject& object) {
    // Hooks first, over the whole subtree, then the memory.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        // Pushed in reverse so that they pop in order: for children A and B, A and its subtree
        // come before B. A parent always precedes its children in tree.
        for (auto it = o->transform_->children_.rbegin(); it != o->transform_->children_.rend();
             ++it) {
            stack.push_back(&(*it)->game_object());
        }
    }
    ++activity_epoch_;
    if (object.transform().holds_view_parts()) {
        ChangeSerial::note();
    }
    // The whole subtree is marked before the first hook runs. From then on activate refuses these
    // components, so no hook can switch one back on, and destroy ignores these objects.
    for (GameObject* o : tree) {
        o->destroy_pending_ = true;
        for (auto& c : o->components_) {
            c->destroy_pending_ = true;
        }
    }
    // The whole subtree gets on_disable before the first on_destroy.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            deactivate(*c);
        }
    }
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            // A component whose awake never ran, such as one in an object that was never active,
            // gets no on_destroy.
            if (c->awoken_) {
                Component& cc = *c;
                guarded("on_destroy", [&] { cc.on_destroy(); });
            }
        }
    }
    // Systems are told while the memory is still valid, the components before their object.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            for (auto& entry : systems_) {
                entry.system->on_object_destroyed(*c);
            }
        }
        for (auto& entry : systems_) {
            entry.system->on_object_destroyed(*o);
        }
    }
    // Only the top node is unlinked from outside; the links below it go with the subtree.
    std::erase(siblings_of(object.transform()), object.transform_);
    std::unordered_set<const void*> freed;
    for (GameObject* o : tree) {
        freed.insert(o);
        for (auto& c : o->components_) {
            freed.insert(c.get());
            release_object(*c);
        }
        release_object(*o);
    }
    // Entries become null instead of being erased, which keeps positions and order until compact
    // runs. This pass comes before the objects are freed, because they own the components.
    for (auto& c : components_) {
        if (c != nullptr && freed.contains(c)) {
            c = nullptr;
        }
    }
    for (auto& owned : objects_) {
        if (owned != nullptr && freed.contains(owned.get())) {
            owned.reset();
        }
    }
}

bool World::queued_for_destroy(const Component& component) const {
    // The pending flags go up only when the destroys run, so the queues themselves are searched.
    // Every ancestor is checked, because destroying one takes this component with it.
    for (const auto& ref : pending_component_destroys_) {
        if (ref.get() == &component) {
            return true;
        }
    }
    for (const Transform* node = &component.transform(); node != nullptr; node = node->parent()) {
        for (const auto& ref : pending_object_destroys_) {
            if (ref.get() == &node->game_object()) {
                return true;
            }
        }
    }
    return false;
}

void World::run_destroys() {
    for (auto it = delayed_destroys_.begin(); it != delayed_destroys_.end();) {
        // The object was already freed some other way, so the entry is dropped.
        if (!it->object) {
            it = delayed_destroys_.erase(it);
        } else if (time_.time >= it->due) {
            pending_object_destroys_.push_back(it->object);
            it = delayed_destroys_.erase(it);
        } else {
            ++it;
        }
    }
    // on_destroy hooks may destroy more; keep going until nothing is left.
    while (!pending_object_destroys_.empty() || !pending_component_destroys_.empty()) {
        // Taken out of the member first, because hooks may queue more while the loop runs. Those
        // wait for the next round of the outer loop.
        auto components = std::move(pending_component_destroys_);
        pending_component_destroys_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (c == nullptr) {
                continue;
            }
            GameObject& owner = c->game_object();
            c->destroy_pending_ = true;
            ++activity_epoch_;
            if (c->part_of_view()) {
                ChangeSerial::note();
            }
            deactivate(*c);
            if (c->awoken_) {
                guarded("on_destroy", [&] { c->on_destroy(); });
            }
            for (auto& entry : systems_) {
                entry.system->on_object_destroyed(*c);
            }
            // The raw pointer and the handle slot go first; the erase from the owner's list below
            // is what frees the component, so nothing may read c after it.
            std::replace(components_.begin(), components_.end(), c,
                         static_cast<Component*>(nullptr));
            release_object(*c);
            std::erase_if(owner.components_, [&](const auto& owned) { return owned.get() == c; });
        }
        auto objects = std::move(pending_object_destroys_);
        pending_object_destroys_.clear();
        for (auto& ref : objects) {
            // If a parent and its child are both queued, freeing the parent first leaves the
            // child's handle empty.
            if (GameObject* o = ref.get()) {
                free_object_tree(*o);
            }
        }
    }
}

void World::compact() {
    // Erasing keeps the order of what remains, so lookups still go by creation order.
    std::erase(components_, nullptr);
    std::erase(objects_, nullptr);
}

}  // namespace engine
