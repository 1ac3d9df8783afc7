#pragma once

#include "engine/core/statics.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

// The scene's lighting settings the game may change. The software renderer draws no fog yet.
class RenderSettings {
  public:
    // Linear RGBA, 0..1; a mid grey until set.
    static const Vec4& fog_color() { return fog_color_.get(); }
    static void set_fog_color(const Vec4& color) { fog_color_ = color; }

  private:
    static inline Static<Vec4> fog_color_{Vec4(0.5f, 0.5f, 0.5f, 1.0f)};
};

}  // namespace engine
