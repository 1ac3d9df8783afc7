#pragma once

#include "engine/core/statics.hpp"

namespace engine {

// The size of the drawing surface in pixels, and its pixel density. The host sets it when the
// window or the device screen changes; tests set it as they need. Starts (and resets, with the
// other statics) as a 1080 x 1920 portrait phone screen.
class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 440.0f;

    static int width() { return width_.get(); }
    static int height() { return height_.get(); }
    // Sizes below one pixel are taken as one, so aspect ratios stay finite.
    static void set_size(int width, int height);
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }

    // Dots per inch of the physical screen.
    static float dpi() { return dpi_.get(); }
    static void set_dpi(float dpi) { dpi_ = dpi; }

    static void reset();

  private:
    static inline Static<int> width_{kDefaultWidth};
    static inline Static<int> height_{kDefaultHeight};
    static inline Static<float> dpi_{kDefaultDpi};
};

}  // namespace engine
