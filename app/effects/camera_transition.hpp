#pragma once

#include <memory>

#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_texture.hpp"
#include "engine/scene/component.hpp"

// Blends a second camera's picture into this camera's: the second camera renders into a
// texture that `material` reads as "_SecondTex", and this camera's picture goes to the screen
// through `material`.
class CameraTransition : public engine::ComponentBase<CameraTransition>,
                         public engine::IRenderImageHandler {
  public:
    std::shared_ptr<engine::Material> material;
    engine::Ref<engine::Camera> SecondCamera;
    // Made on first use, at the screen's size.
    std::shared_ptr<engine::RenderTexture> renderTexture;

    // The material pass for the project's colour space.
    static int BlitPass(engine::ColorSpace space) {
        return space == engine::ColorSpace::Linear ? 1 : 0;
    }

    void on_render_image(engine::RenderTexture& source,
                         engine::RenderTexture* destination) override;
    void visit_refs(engine::RefVisitor& visitor) override { visitor(SecondCamera); }
};
