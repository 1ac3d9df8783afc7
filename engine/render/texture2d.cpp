/*
 * Holds a texture's pixels in a buffer whose size is fixed at construction, and keeps a list of
 * textures searched by name.
 */
#include "engine/render/texture2d.hpp"

#include <algorithm>

namespace engine {

// pixels_ is sized from the clamped members, so a negative width gives an empty picture, and
// width_ and height_ must stay declared before it.
Texture2D::Texture2D(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

bool Texture2D::set_pixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        return false;
    }
    pixels_ = pixels;
    return true;
}

Color32 Texture2D::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Textures::add(std::shared_ptr<Texture2D> texture) {
    for (auto& known : textures_) {
        if (known->name() == texture->name()) {
            // Replaced in place, so a name occurs once; other holders of the old texture keep it.
            known = std::move(texture);
            return;
        }
    }
    textures_.push_back(std::move(texture));
}

std::shared_ptr<Texture2D> Textures::find(std::string_view name) const {
    for (const auto& texture : textures_) {
        if (texture->name() == name) {
            return texture;
        }
    }
    return nullptr;
}

}  // namespace engine
