// Activation, enabling, parenting and lookups of the world's objects.
#include "engine/scene/world.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/change_serial.hpp"

namespace engine {

// --- activation -------------------------------------------------------------------------------

void World::activate(Component& c) {
    if (c.is_destroy_pending()) {
        return;
    }
    // Awake runs once in a component's life, even if the component is disabled. The flag goes up
    // before the hook: if awake disables and re-enables the component, the nested activate skips
    // awake and runs on_enable, and the check below then finds enable_called_ set and does not run
    // it again.
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded("awake", [&] { c.awake(); });
    }
    // awake may have disabled the component or deactivated its object.
    if (c.enabled_ && !c.enable_called_ && c.game_object_->active_in_hierarchy() &&
        !c.is_destroy_pending()) {
        // Set before the hook, so an on_enable that disables its own component still gets the
        // matching on_disable from deactivate.
        c.enable_called_ = true;
        if (c.part_of_view()) {
            ChangeSerial::note();
        }
        guarded("on_enable", [&] { c.on_enable(); });
        if (!c.started_) {
            // deactivate does not take this entry back out, so an entry does not prove that the
            // component is still enabled.
            pending_starts_.emplace_back(&c);
        }
    }
}

void World::deactivate(Component& c) {
    // Pairs each on_disable with an earlier on_enable: a component that never got on_enable, or
    // was already switched off, gets neither the hook nor the notice to the systems.
    if (!c.enable_called_) {
        return;
    }
    c.enable_called_ = false;
    if (c.part_of_view()) {
        ChangeSerial::note();
    }
    guarded("on_disable", [&] { c.on_disable(); });
    for (auto& entry : systems_) {
        entry.system->on_component_disabled(c);
    }
}

// Compares the state before the change, given by the caller, with the state now, and runs hooks
// only where they differ. An object's own components come before those of its children.
void World::refresh_subtree(GameObject& object, bool was_active) {
    const bool now_active = object.active_in_hierarchy();
    if (now_active != was_active) {
        // A copy of the list: hooks may add components.
        std::vector<Ref<Component>> components;
        for (const auto& c : object.components_) {
            components.emplace_back(c.get());
        }
        for (auto& ref : components) {
            if (Component* c = ref.get()) {
                now_active ? activate(*c) : deactivate(*c);
            }
        }
    }
    // Handles again, because a hook may move or free children while the loop runs.
    std::vector<Ref<Transform>> children(object.transform_->children_.begin(),
                                         object.transform_->children_.end());
    for (auto& child : children) {
        if (Transform* t = child.get()) {
            GameObject& go = t->game_object();
            // A child that is inactive itself neither was nor becomes active.
            if (go.active_self_) {
                // An active_self_ child was active exactly when its parent was, so the parent's
                // old state serves for it too.
                refresh_subtree(go, was_active);
            }
        }
    }
}

void World::set_object_active(GameObject& object, bool active) {
    if (object.active_self_ == active) {
        return;
    }
    // Read before the flag changes, as refresh_subtree needs the old state. Switching on an object
    // under an inactive parent gives false before and after, so no hook runs.
    const bool was_active = object.active_in_hierarchy();
    object.active_self_ = active;
    ++activity_epoch_;
    // A template only stores the flag; copy_tree hands it on to the copies.
    if (!object.template_) {
        refresh_subtree(object, was_active);
    }
}

void World::set_component_enabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) {
        return;
    }
    c.enabled_ = enabled;
    ++activity_epoch_;
    if (c.part_of_view()) {
        ChangeSerial::note();
    }
    // Under an inactive object only the flag changes. activate reads it once the object becomes
    // active.
    if (c.game_object_->template_ || !c.game_object_->active_in_hierarchy()) {
        return;
    }
    enabled ? activate(c) : deactivate(c);
}

void World::reparent(Transform& node, Transform* parent, bool world_position_stays) {
    if (node.parent_ == parent) {
        return;
    }
    // A loop of parents would keep walks up the tree, such as the one in queued_for_destroy, from
    // ending.
    if (parent != nullptr && parent->is_child_of(node)) {
        log::error("set_parent: a node cannot become a child of its own descendant");
        return;
    }
    GameObject& object = node.game_object();
    const bool was_active = object.active_in_hierarchy();
    // The world pose has to be read under the old parent, before parent_ changes.
    const Vec3 position = node.position();
    const Quat rotation = node.rotation();
    const Vec3 scale = node.lossy_scale();

    if (node.holds_view_parts()) {
        ChangeSerial::note();
    }
    // Looked up while parent_ still names the old parent, since the list depends on where the node
    // hangs.
    auto& old_siblings = siblings_of(node);
    std::erase(old_siblings, &node);
    Scene* scene = object.scene();
    node.parent_ = parent;
    ++activity_epoch_;
    if (parent != nullptr) {
        parent->children_.push_back(&node);
        // Only a root carries scene_. A child that becomes a root is placed in the scene read
        // above, before the move.
        object.scene_ = nullptr;
    } else {
        place_root(node, object.template_ ? nullptr : scene);
    }
    if (world_position_stays) {
        node.set_position(position);
        node.set_rotation(rotation);
        const Vec3 parent_scale = parent != nullptr ? parent->lossy_scale() : Vec3(1.0f);
        // Divides the parent's scale out: a world scale of 6 under a parent of 2 gives a local 3.
        // An axis where the parent is 0 takes the world value instead of dividing by zero.
        node.local_scale_ = Vec3(parent_scale.x != 0 ? scale.x / parent_scale.x : scale.x,
                                 parent_scale.y != 0 ? scale.y / parent_scale.y : scale.y,
                                 parent_scale.z != 0 ? scale.z / parent_scale.z : scale.z);
    }
    // The world poses from this node down follow the new parent (nothing above read them).
    node.pose_changed();
    // Hooks come last, when the node is fully in its new place. A move between two active parents
    // runs none.
    if (!object.template_) {
        refresh_subtree(object, was_active);
    }
}

void World::dont_destroy_on_load(GameObject& object) {
    Transform& root = object.transform_->root();
    GameObject& root_object = root.game_object();
    if (root_object.template_ || root_object.scene_ == &scenes_->survivor_scene()) {
        return;
    }
    // The whole tree moves, even when the object is deep inside it. The root leaves its old list
    // first, so that it is never in two.
    std::erase(*root_list(root_object), &root);
    place_root(root, &scenes_->survivor_scene());
}

std::vector<GameObject*> World::all_objects() const {
    std::vector<GameObject*> out;
    for (const auto& object : objects_) {
        if (object != nullptr) {
            out.push_back(object.get());
        }
    }
    return out;
}

GameObject* World::find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object != nullptr && !object->template_ && !object->is_destroy_pending() &&
            object->name() == name && object->active_in_hierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* World::find_path(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view root_name = path.substr(0, slash);
    for (const auto& object : objects_) {
        // Unlike find, this also matches inactive objects.
        if (object == nullptr || object->template_ || object->transform_->parent_ != nullptr ||
            object->name() != root_name) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return object.get();
        }
        // For "Canvas/Top/Button" the root name is "Canvas" and the rest is "Top/Button". A root
        // that lacks the rest does not end the search, as another may share its name.
        if (Transform* t = object->transform_->find(path.substr(slash + 1))) {
            return &t->game_object();
        }
    }
    return nullptr;
}

}  // namespace engine
