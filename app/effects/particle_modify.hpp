#pragma once

#include <vector>

#include "engine/anim/particle_renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

// Colours a set of particle effects at once, each through a material instance of its own so
// that other effects sharing the material keep their colour.
class ParticleModify : public engine::ComponentBase<ParticleModify> {
  public:
    std::vector<engine::Ref<engine::ParticleSystemRenderer>> PsrColorNeedSets;

    void SetColor(const engine::Vec4& c) {
        for (const auto& renderer : PsrColorNeedSets) {
            if (renderer) {
                renderer->material().set_color(c);
            }
        }
    }

    void visit_refs(engine::RefVisitor& visitor) override { visitor.each(PsrColorNeedSets); }
};
