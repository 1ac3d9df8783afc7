#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/transform.hpp"

namespace engine {

class RenderTexture;

// How a surface is drawn: a colour and named texture inputs ("_SecondTex"). Renderers share
// a material unless they make an instance of their own; the software renderer draws the colour.
class Material {
  public:
    Material() = default;
    explicit Material(std::string name, const Vec4& color = Vec4(1.0f))
        : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    // Linear RGBA, 0..1.
    const Vec4& color() const { return color_; }
    void set_color(const Vec4& color) { color_ = color; }

    // The render texture bound to a texture input, or none.
    std::shared_ptr<RenderTexture> texture(std::string_view property) const;
    void set_texture(std::string_view property, std::shared_ptr<RenderTexture> texture);

  private:
    std::string name_;
    Vec4 color_{1.0f};
    std::vector<std::pair<std::string, std::shared_ptr<RenderTexture>>> textures_;
};

}  // namespace engine
