#pragma once

#include <memory>

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/component.hpp"

// Paints the water material a rust orange on the first frame and shows it on this object's
// mesh renderer.
class Test : public engine::ComponentBase<Test> {
  public:
    std::shared_ptr<engine::Material> water;

    void start() override {
        if (water == nullptr) {
            return;
        }
        water->set_color({195.0f / 255.0f, 86.0f / 255.0f, 34.0f / 255.0f, 1.0f});
        if (auto* renderer = get_component<engine::MeshRenderer>()) {
            renderer->set_color(water->color());
        }
    }
};
