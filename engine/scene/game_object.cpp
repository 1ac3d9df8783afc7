/*
 * Answers an object's scene and activity by walking up the transform tree, pushes layers down it,
 * and leaves activation and attachment to the world.
 */
#include "engine/scene/game_object.hpp"

#include "engine/scene/world.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world) {
    set_name(std::move(name));
}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const {
    const GameObject& root = transform_->root().game_object();
    return root.template_ ? nullptr : root.scene_;
}

// One inactive ancestor is enough: an active child under an inactive parent gives false. While
// transform_ is still null the loop is skipped and the answer is true.
bool GameObject::active_in_hierarchy() const {
    for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (!t->game_object().active_self_) {
            return false;
        }
    }
    return true;
}

void GameObject::set_active(bool active) {
    world_->set_object_active(*this, active);
}

void GameObject::set_layer_recursively(int layer) {
    layer_ = layer;
    for (Transform* child : transform_->children()) {
        child->game_object().set_layer_recursively(layer);
    }
}

void GameObject::attach(std::unique_ptr<Component> component) {
    world_->attach_component(*this, std::move(component));
}

}  // namespace engine
