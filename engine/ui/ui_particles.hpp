#pragma once

#include "engine/ui/graphic.hpp"

namespace engine::ui {

// A particle effect drawn as part of the UI, with a material. Particles are not simulated,
// so it draws nothing yet.
class UiParticles : public ComponentBase<UiParticles, MeshGraphic> {
  public:
    UiParticles() { set_raycast_target(false); }
    void populate_mesh(UiMesh& mesh) override { mesh.clear(); }
};

}  // namespace engine::ui
