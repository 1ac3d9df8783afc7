/*
 * Binds and looks up a material's textures by a linear search on the property name.
 */
#include "engine/render/material.hpp"

namespace engine {

std::shared_ptr<RenderTexture> Material::texture(std::string_view property) const {
    for (const auto& [name, texture] : textures_) {
        if (name == property) {
            return texture;
        }
    }
    return nullptr;
}

void Material::set_texture(std::string_view property, std::shared_ptr<RenderTexture> texture) {
    for (auto& [name, bound] : textures_) {
        if (name == property) {
            bound = std::move(texture);
            return;
        }
    }
    // Reached only for a new name, so names stay unique; binding null keeps the entry.
    textures_.emplace_back(std::string(property), std::move(texture));
}

}  // namespace engine
