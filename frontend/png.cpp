#include "frontend/png.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/render/screen.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace frontend {
namespace {

void set_error(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
}

void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool write_png(const Framebuffer& picture, const std::string& path, std::string* error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) *
                                     static_cast<std::size_t>(picture.height) * 4) {
        set_error(error, "cannot write " + path + ": the picture is empty");
        return false;
    }
    std::vector<unsigned char> encoded;
    if (stbi_write_png_to_func(append_bytes, &encoded, picture.width, picture.height, 4,
                               picture.pixels.data(), picture.stride()) == 0) {
        set_error(error, "cannot encode " + path + " as PNG");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(reinterpret_cast<const char*>(encoded.data()),
                  static_cast<std::streamsize>(encoded.size()));
    }
    if (!out) {
        set_error(error, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool render_png(engine::World& world, const std::string& path, std::string* error) {
    return render_png(world, path, error, RenderOptions{}, engine::Screen::width(),
                      engine::Screen::height());
}

bool render_png(engine::World& world, const std::string& path, std::string* error,
                const RenderOptions& options, int width, int height) {
    Renderer renderer(options);
    return write_png(renderer.render(world, width, height), path, error);
}

}  // namespace frontend
