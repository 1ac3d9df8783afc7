#pragma once

#include <string>

#include "frontend/framebuffer.hpp"
#include "frontend/renderer.hpp"

namespace engine {
class World;
}

namespace frontend {

// Writes the picture as an RGBA PNG file; false, with the reason in `error`, when it cannot.
bool write_png(const Framebuffer& picture, const std::string& path, std::string* error);

// Reads a PNG file as an RGBA picture; false, with the reason in `error`, when it cannot.
bool read_png(const std::string& path, Framebuffer& picture, std::string* error);

// Draws the world's current frame at the screen's size and writes it as a PNG.
bool render_png(engine::World& world, const std::string& path, std::string* error);
bool render_png(engine::World& world, const std::string& path, std::string* error,
                const RenderOptions& options, int width, int height);

}  // namespace frontend
