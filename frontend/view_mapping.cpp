/*
 * Fits pictures into bounds and windows, and takes window points back to screen pixels.
 */
#include "frontend/view_mapping.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {

PictureSize fit_within(PictureSize picture, PictureSize bounds) {
    const int w = std::max(picture.width, 1);
    const int h = std::max(picture.height, 1);
    const double scale = std::min({1.0, static_cast<double>(std::max(bounds.width, 1)) / w,
                                   static_cast<double>(std::max(bounds.height, 1)) / h});
    // The small addend keeps a product that rounds to just under a whole number from losing a
    // pixel.
    return {std::max(1, static_cast<int>(std::floor(w * scale + 1e-9))),
            std::max(1, static_cast<int>(std::floor(h * scale + 1e-9)))};
}

WindowBox letterbox(PictureSize picture, glm::vec2 window) {
    const float w = static_cast<float>(std::max(picture.width, 1));
    const float h = static_cast<float>(std::max(picture.height, 1));
    // A 1080x1920 picture in a 1000x960 window gets scale 0.5: it is shown at 540x960 with bars
    // 230 wide.
    const float scale = std::max(0.0f, std::min(window.x / w, window.y / h));
    const float width = w * scale;
    const float height = h * scale;
    return {(window.x - width) * 0.5f, (window.y - height) * 0.5f, width, height};
}

glm::vec2 window_to_screen(glm::vec2 window_point, glm::vec2 window, PictureSize screen) {
    const WindowBox box = letterbox(screen, window);
    if (!(box.width > 0.0f) || !(box.height > 0.0f)) {
        return {0.0f, 0.0f};
    }
    const float u = std::clamp((window_point.x - box.x) / box.width, 0.0f, 1.0f);
    const float v = std::clamp((window_point.y - box.y) / box.height, 0.0f, 1.0f);
    // v runs down while the screen's y runs up: in a window 960 high without bars above, y 240
    // gives v 0.25, which is 1440 of 1920.
    return {u * static_cast<float>(screen.width), (1.0f - v) * static_cast<float>(screen.height)};
}

}  // namespace frontend
