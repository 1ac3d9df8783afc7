#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class Scene;

// A named node of a scene: a transform, further components, an active flag and a layer.
// Made by World::create_object or World::instantiate; owned by the world.
class GameObject final : public Object {
  public:
    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }
    // The scene of the object's root; none for templates.
    Scene* scene() const;
    bool is_template() const { return template_; }

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    // Sets the layer of this object and of every descendant.
    void set_layer_recursively(int layer);

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }

    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (auto* t = component_cast<T>(c.get()); t != nullptr && !c->is_destroy_pending()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        collect(out);
        return out;
    }
    // This object first, then its descendants depth first in sibling order.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        auto all = get_components_in_children<T>(include_inactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children(out, include_inactive);
        return out;
    }
    // This object first, then its ancestors up to the root.
    template <class T>
    T* get_component_in_parent(bool include_inactive = false) const {
        for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
            const GameObject& go = t->game_object();
            if (include_inactive || go.active_in_hierarchy()) {
                if (T* found = go.get_component<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    GameObject(World& world, std::string name);

    void attach(std::unique_ptr<Component> component);
    template <class T>
    void collect(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = component_cast<T>(c.get()); t != nullptr && !c->is_destroy_pending()) {
                out.push_back(t);
            }
        }
    }
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy()) {
            return;
        }
        collect(out);
        for (const Transform* child : transform_->children()) {
            child->game_object().collect_in_children(out, include_inactive);
        }
    }

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // set on roots only
    bool active_self_ = true;
    bool template_ = false;
    int layer_ = 0;
};

template <class T>
T* Component::get_component() const {
    return game_object_->get_component<T>();
}

}  // namespace engine
