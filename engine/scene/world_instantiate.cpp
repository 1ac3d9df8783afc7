// Copies of object subtrees, with their handles redirected to the copies.
#include "engine/scene/world.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/change_serial.hpp"

namespace engine {

// --- instantiate ------------------------------------------------------------------------------

GameObject& World::copy_tree(const GameObject& original, Transform* parent, bool as_template,
                             std::unordered_map<const Object*, Object*>& copies) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, original.name()));
    GameObject& copy = *owned;
    copy.template_ = as_template;
    copy.active_self_ = original.active_self_;
    copy.layer_ = original.layer_;
    register_object(copy);
    objects_.push_back(std::move(owned));
    copies[&original] = &copy;

    for (const auto& c : original.components_) {
        if (c->is_destroy_pending()) {
            continue;
        }
        std::unique_ptr<Component> cloned = c->clone();
        Component& cc = *cloned;
        cc.game_object_ = &copy;
        // The copy starts its own life: with these cleared, activate runs awake and on_enable for
        // it and queues its start.
        cc.awoken_ = cc.started_ = cc.enable_called_ = false;
        register_object(cc);
        if (cc.part_of_view()) {
            ChangeSerial::note();
        }
        copy.components_.push_back(std::move(cloned));
        // Template components stay out of components_, so find_objects_of_type cannot meet them.
        // Template objects are in objects_, which is why find tests template_.
        if (!as_template) {
            components_.push_back(&cc);
        }
        copies[c.get()] = &cc;
    }
    // Relies on the transform being the first component of every object; the loop above keeps the
    // original's order.
    copy.transform_ = static_cast<Transform*>(copy.components_.front().get());
    copy.transform_->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(copy.transform_);
    }
    for (const Transform* child : original.transform_->children_) {
        copy_tree(child->game_object(), copy.transform_, as_template, copies);
    }
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent,
                               bool world_position_stays) {
    return instantiate_impl(original, parent, world_position_stays, nullptr);
}

GameObject& World::instantiate_impl(const GameObject& original, Transform* parent,
                                    bool world_position_stays,
                                    std::unordered_map<const Object*, Object*>* copies_out) {
    std::unordered_map<const Object*, Object*> local;
    // A caller that passes a map can look up the copy of a given component afterwards.
    auto& copies = copies_out != nullptr ? *copies_out : local;
    // The destination decides, not the original: a live object copied under a template becomes
    // part of it, and a template copied without a parent becomes live.
    const bool as_template = parent != nullptr && parent->game_object().template_;
    // The pose of the original as it stands in the world, for a copy that keeps it.
    const Vec3 position = original.transform_->position();
    const Quat rotation = original.transform_->rotation();
    GameObject& copy = copy_tree(original, parent, as_template, copies);
    if (parent == nullptr) {
        place_root(*copy.transform_, as_template ? nullptr : scenes_->active_scene());
    }
    // A nested original copied to the root keeps its world pose even without the flag. A child at
    // local x 1 under an unrotated, unscaled parent at x 10 gives a copy at 11, not 1. Scale is
    // not adjusted.
    if (world_position_stays || (parent == nullptr && original.transform_->parent_ != nullptr)) {
        copy.transform_->set_position(position);
        copy.transform_->set_rotation(rotation);
    }

    // Needs the full map, so it waits for the whole tree: a handle may point to a sibling that is
    // copied later.
    RefVisitor visitor(copies);
    for (const auto& [from, to] : copies) {
        (void)from;
        if (auto* component = dynamic_cast<Component*>(to)) {
            component->visit_refs(visitor);
        }
    }
    if (!as_template) {
        // Passing false treats the copy as inactive until now, so hooks run if it is active in its
        // new place. They come after the handles are redirected, so awake sees the copies.
        refresh_subtree(copy, false);
    }
    return copy;
}

}  // namespace engine
