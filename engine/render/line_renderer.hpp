#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

// A line through points in world space, `start_width` wide at the first point and
// `end_width` at the last (the width changes with the length run along the line), turned to
// face the camera, in one colour.
class LineRenderer final : public ComponentBase<LineRenderer> {
  public:
    int position_count() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin.
    void set_position_count(int count) { positions_.resize(count < 0 ? 0 : count, Vec3(0.0f)); }
    // An index outside the line is ignored.
    void set_position(int index, const Vec3& position) {
        if (index >= 0 && index < position_count()) {
            positions_[index] = position;
        }
    }
    const std::vector<Vec3>& positions() const { return positions_; }

    float start_width() const { return start_width_; }
    void set_start_width(float width) { start_width_ = width; }
    float end_width() const { return end_width_; }
    void set_end_width(float width) { end_width_ = width; }
    // Linear RGBA, 0..1; opaque white until set.
    const Vec4& color() const { return color_; }
    void set_color(const Vec4& color) { color_ = color; }

  private:
    std::vector<Vec3> positions_;
    float start_width_ = 1.0f;
    float end_width_ = 1.0f;
    Vec4 color_{1.0f};
};

}  // namespace engine
