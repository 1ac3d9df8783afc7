#pragma once

#include <memory>

#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// How a particle system's particles are drawn: with a material shared with other renderers,
// or with an instance of its own that the first call of material() makes from the shared one.
// The material's colour tints the particles; a disabled renderer hides them.
class ParticleSystemRenderer final : public ComponentBase<ParticleSystemRenderer> {
  public:
    ParticleSystemRenderer() = default;
    // A copy of a renderer with its own instance gets an instance of its own too.
    ParticleSystemRenderer(const ParticleSystemRenderer& other)
        : ComponentBase(other), shared_(other.shared_), own_(other.own_) {
        if (own_) {
            shared_ = std::make_shared<Material>(*other.shared_);
        }
    }

    const std::shared_ptr<Material>& shared_material() const { return shared_; }
    // Drops the renderer's own instance: it uses the shared material again.
    void set_shared_material(std::shared_ptr<Material> material) {
        shared_ = std::move(material);
        own_ = false;
    }
    // The renderer's own instance, made on first use (from a white material when none is set).
    Material& material() {
        if (!own_) {
            shared_ = std::make_shared<Material>(shared_ ? *shared_ : Material("Default"));
            own_ = true;
        }
        return *shared_;
    }
    bool has_own_material() const { return own_; }

  private:
    std::shared_ptr<Material> shared_;
    bool own_ = false;
};

}  // namespace engine
