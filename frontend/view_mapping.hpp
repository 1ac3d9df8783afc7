#pragma once

#include <glm/glm.hpp>

namespace frontend {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// A rectangle in window units, from the window's top-left corner (y down).
struct WindowBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// `picture` scaled down, keeping its shape, to fit in `bounds`; never scaled up, never below
// one pixel a side.
PictureSize fit_within(PictureSize picture, PictureSize bounds);

// Where a picture is shown in a window: as large as fits at its own shape, centred, with bars
// on the other sides.
WindowBox letterbox(PictureSize picture, glm::vec2 window);

// A window point (from the top-left, y down) as a point of the screen (pixels from the
// bottom-left, y up), the screen being shown letterboxed in the window. Points over the bars
// are taken to the nearest edge of the screen.
glm::vec2 window_to_screen(glm::vec2 window_point, glm::vec2 window, PictureSize screen);

}  // namespace frontend
