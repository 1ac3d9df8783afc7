#pragma once

#include <cstddef>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

// A round brush: each dab wipes every active paint surface of the world that a ball of
// `radius` world units around the dab's position reaches.
class SphereBrush final : public ComponentBase<SphereBrush> {
  public:
    float radius = 0.1f;
    // Of full dirt, wiped by one dab at pressure 1.
    float strength = 1.0f;

    // One dab at a world position; returns how many texels became clean.
    std::size_t paint(const Vec3& position, float pressure = 1.0f);
};

}  // namespace engine
