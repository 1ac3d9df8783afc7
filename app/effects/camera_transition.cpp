/*
 * Sets up the second camera's texture on the first image that has both a material and a second
 * camera, then draws each image through the material.
 */
#include "app/effects/camera_transition.hpp"

#include "engine/render/screen.hpp"

void CameraTransition::on_render_image(engine::RenderTexture& source,
                                       engine::RenderTexture* destination) {
    engine::Camera* second = SecondCamera.get();
    if (material == nullptr || second == nullptr) {
        return;
    }
    // Made and connected once, at the screen size of that moment. A renderTexture assigned
    // beforehand skips the whole block, connections included.
    if (renderTexture == nullptr) {
        renderTexture = std::make_shared<engine::RenderTexture>(
            engine::Screen::width(), engine::Screen::height(), 16,
            engine::RenderTextureFormat::ARGB32, engine::RenderTextureReadWrite::Default);
        renderTexture->set_anti_aliasing(2);
        material->set_texture("_SecondTex", renderTexture);
        second->set_target_texture(renderTexture);
    }
    engine::blit(source, destination, *material, BlitPass(engine::active_color_space()));
}
