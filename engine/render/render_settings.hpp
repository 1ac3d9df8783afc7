#pragma once

#include "engine/core/statics.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

// The scene's lighting settings the game may change. With fog on, what cameras draw in the
// world (meshes, sprites, lines; not the UI) fades linearly into the fog colour between the
// start and end distances from the camera, along its view.
class RenderSettings {
  public:
    static bool fog() { return fog_.get(); }
    static void set_fog(bool on) { fog_ = on; }
    // Linear RGBA, 0..1; a mid grey until set.
    static const Vec4& fog_color() { return fog_color_.get(); }
    static void set_fog_color(const Vec4& color) { fog_color_ = color; }
    static float fog_start_distance() { return fog_start_.get(); }
    static void set_fog_start_distance(float distance) { fog_start_ = distance; }
    static float fog_end_distance() { return fog_end_.get(); }
    static void set_fog_end_distance(float distance) { fog_end_ = distance; }

  private:
    static inline Static<bool> fog_{false};
    static inline Static<Vec4> fog_color_{Vec4(0.5f, 0.5f, 0.5f, 1.0f)};
    static inline Static<float> fog_start_{0.0f};
    static inline Static<float> fog_end_{300.0f};
};

}  // namespace engine
