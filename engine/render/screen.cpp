/*
 * Keeps the screen size at 1 x 1 or more and restores the default size and density.
 */
#include "engine/render/screen.hpp"

#include <algorithm>

namespace engine {

void Screen::set_size(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void Screen::reset() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    dpi_ = kDefaultDpi;
}

}  // namespace engine
