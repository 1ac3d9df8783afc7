#pragma once

#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

// A picture in the world at its object's pose: a sprite by name, a tint (RGBA) and the size it
// is drawn at, in world units. Sprites with a higher sorting order draw later (on top); equal
// orders draw in creation order.
class SpriteRenderer final : public ComponentBase<SpriteRenderer> {
  public:
    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string sprite) { sprite_ = std::move(sprite); }
    const glm::vec4& color() const { return color_; }
    void set_color(const glm::vec4& color) { color_ = color; }
    const Vec2& size() const { return size_; }
    void set_size(const Vec2& size) { size_ = size; }
    int sorting_order() const { return sorting_order_; }
    void set_sorting_order(int order) { sorting_order_ = order; }

  private:
    std::string sprite_;
    glm::vec4 color_{1.0f};
    Vec2 size_{1.0f};
    int sorting_order_ = 0;
};

}  // namespace engine
