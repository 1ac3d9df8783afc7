#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/font.hpp"
#include "frontend/framebuffer.hpp"

namespace engine {
class World;
}

namespace frontend {

class FillWorkers;
class Raster;

// One directional light over every mesh: a face lit head-on gets its full colour, a face
// turned away gets `ambient` of it.
struct Lighting {
    glm::vec3 toward_light = glm::normalize(glm::vec3(0.35f, 0.8f, -0.5f));
    float ambient = 0.4f;

    // The brightness of a face with this world-space normal (unit length, facing the viewer).
    float brightness(const glm::vec3& normal) const;
    // The same with toward_light already made unit length.
    float brightness(const glm::vec3& normal, const glm::vec3& unit_toward_light) const;
};

struct RenderOptions {
    Lighting lighting;
    // Text is left out (with one log line) when the font cannot be read.
    std::string font_path = kDefaultFontPath;
    // Threads that help fill large frames besides the caller's; -1 takes what the machine can
    // spare. The picture is the same whatever the number.
    int fill_helpers = -1;
};

// Draws a world's frame in software into an RGBA8 framebuffer:
//  - every enabled camera on an active object, lower depth first, into its rect of the screen:
//    it clears as its flags say, then draws the mesh renderers on layers in its culling mask
//    (opaque ones with the depth buffer, then see-through ones blended far to near), then the
//    paint surfaces (a film whose opacity is each texel's dirt), then the line renderers (quads
//    facing the camera, blended, hidden behind nearer meshes), then the sprite renderers on
//    those layers (by sorting order, blended, hidden behind nearer meshes and not hiding
//    anything themselves; textured by name from engine::Textures with the nearest texel, or
//    flat where no texture has the name), then the live particles (squares facing the camera,
//    blended and depth-tested like the sprites), then the UI of the canvases it places (camera
//    and world canvases), hidden behind nearer meshes; with fog on, meshes, lines and sprites
//    fade into the fog colour with their distance along the view;
//  - a camera with a target texture draws into the texture's pixels (before the screen's
//    cameras), not on the screen; a camera with image handlers on its object draws into a
//    picture of the framebuffer's size that it hands them, and what their last blit to the
//    screen copies (tinted by the blit material's colour) takes its place on the screen;
//  - then the overlay canvases on top.
// The UI is the UI system's draw list as last recorded, in its order. UI sprites and textures
// are drawn as their colour for now. Colours are written as given (no gamma conversion).
//
// The framebuffer may be smaller than the screen (engine::Screen): screen pixels are scaled
// to it on each axis.
class Renderer {
  public:
    explicit Renderer(RenderOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const Framebuffer& render(engine::World& world, int width, int height);
    // At the screen's own size.
    const Framebuffer& render(engine::World& world);
    const Framebuffer& framebuffer() const { return fb_; }

    bool has_font() const { return font_.loaded(); }

  private:
    struct Impl;
    FillWorkers& fill_workers();

    RenderOptions options_;
    Font font_;
    bool font_tried_ = false;
    Framebuffer fb_;
    std::vector<float> depth_;
    std::unique_ptr<FillWorkers> workers_;  // started at the first frame
    std::unique_ptr<Raster> raster_;        // of fb_, kept for its storage
};

}  // namespace frontend
