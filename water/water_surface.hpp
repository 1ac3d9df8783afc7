#pragma once

#include <vector>

#include <glm/vec2.hpp>

// The water surface of one layer in a tilted bottle. The layer keeps its water area (width
// times height) and a level surface: while the surface spans the layer's width it is a
// trapezoid with one edge higher; once it no longer does, the water is a triangle against one
// wall. Only the high edge is capped. Corners are in the layer's own units, x to the right and
// y up from its bottom-left corner.
struct SurfaceQuad {
    glm::vec2 leftBottom{0.0f};
    glm::vec2 leftTop{0.0f};
    glm::vec2 rightBottom{0.0f};
    glm::vec2 rightTop{0.0f};
};

class WaterSurface {
  public:
    // The surface of water `height` deep in a layer `width` wide, the bottle tilted by
    // `theta` radians (positive: the left edge goes up), the high edge at most `maxHeight`. A
    // non-positive height or width gives a flat, empty quad; the result is never NaN.
    static SurfaceQuad Level(float width, float height, float maxHeight, float theta);

    // The part of a convex polygon (corners in order) inside an axis-aligned box from `lo` to
    // `hi`, corners in the same order: the water of a layer cut to its glass. Empty when
    // nothing is inside.
    static std::vector<glm::vec2> ClipToBox(const std::vector<glm::vec2>& polygon, glm::vec2 lo,
                                            glm::vec2 hi);

    // The euler z angle of a holder in degrees (0 to 360) as a signed tilt in radians:
    // angles above 90 count as negative.
    static float TiltRadians(float eulerZDegrees);

    // The tilts of a pour by the layers left in the source after its top layer has gone (3 to
    // 0): the approach tilt while flying to the target, then the pour tilt. Other counts: 0.
    struct Tilt {
        float approach = 0.0f;
        float pour = 0.0f;
    };
    static Tilt PourTilt(int layersLeft);
};
