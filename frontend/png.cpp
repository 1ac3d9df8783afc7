/*
 * Moves pictures between Framebuffer and PNG files with the stb image libraries, and renders a
 * world straight to a file. Framebuffer rows already run top to bottom as in a PNG, so neither
 * direction flips them. Failures come back as false plus a message, which set_error drops when the
 * caller passed no string.
 */
#include "frontend/png.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/render/screen.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace frontend {
namespace {

void set_error(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
}

// stb hands over the encoded file in chunks; context is the vector given to
// stbi_write_png_to_func.
void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool write_png(const Framebuffer& picture, const std::string& path, std::string* error) {
    // The encoder reads width * height * 4 bytes without knowing the vector's size, so a mismatch
    // is refused here.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) *
                                     static_cast<std::size_t>(picture.height) * 4) {
        set_error(error, "cannot write " + path + ": the picture is empty");
        return false;
    }
    // Encoding into memory first means that a failed encode leaves an existing file at path
    // untouched.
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
    // Covers a file that did not open as well as a write the stream reported as failed.
    if (!out) {
        set_error(error, "cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool read_png(const std::string& path, Framebuffer& picture, std::string* error) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels only receives the file's own
    // count. A failure returns before picture is changed.
    unsigned char* decoded = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (decoded == nullptr) {
        set_error(error, "cannot read " + path + ": " + stbi_failure_reason());
        return false;
    }
    // resize() makes pixels exactly w * h * 4 bytes, the size of the decoded block, which is what
    // the copy relies on.
    picture.resize(w, h);
    std::memcpy(picture.pixels.data(), decoded, picture.pixels.size());
    stbi_image_free(decoded);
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
