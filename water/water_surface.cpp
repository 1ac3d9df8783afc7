/*
 * Works out the shape of tilted water by plain geometry, with no state kept between calls. Level
 * takes its angle in radians, which TiltRadians makes from degrees, while the PourTilt table is in
 * degrees. ClipToBox takes any ordered convex corner list, which must be in the same coordinates
 * as its box.
 */
#include "water/water_surface.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

SurfaceQuad WaterSurface::Level(float width, float height, float maxHeight, float theta) {
    SurfaceQuad q;
    const float w = std::max(width, 0.0f);
    const float h = std::max(height, 0.0f);
    q.rightBottom = {w, 0.0f};
    if (w <= 0.0f || h <= 0.0f || !std::isfinite(theta)) {
        q.rightTop = {w, 0.0f};
        return q;
    }
    const float m = std::max(maxHeight, 0.0f);
    // Just short of a right angle, where the tangent of a float angle can flip sign.
    constexpr float kSteepest = std::numbers::pi_v<float> / 2.0f - 1e-4f;
    theta = std::clamp(theta, -kSteepest, kSteepest);
    // At this tilt the low edge just touches the layer's bottom: w * tan(phi) / 2 equals h. Beyond
    // it the trapezoid formula would give a negative height.
    const float phi = std::atan(2.0f * h / w);
    const float t = std::tan(theta);
    if (theta < -phi) {
        // Steep to the right: a triangle against the right wall.
        const float l = std::min(std::sqrt(2.0f * w * h / -t), w);
        q.leftBottom = {w - l, 0.0f};
        q.leftTop = {w - l, 0.0f};
        q.rightTop = {w, std::min(-t * l, m)};
    } else if (theta > phi) {
        // Steep to the left: a triangle against the left wall.
        const float l = std::min(std::sqrt(2.0f * w * h / t), w);
        q.leftTop = {0.0f, std::min(t * l, m)};
        q.rightBottom = {l, 0.0f};
        q.rightTop = {l, 0.0f};
    } else if (theta > 0.0f) {
        // The surface pivots about its midpoint, so one edge gains what the other loses and the
        // area holds until the cap cuts the high edge.
        q.leftTop = {0.0f, std::min(h + w * t / 2.0f, m)};
        q.rightTop = {w, h - w * t / 2.0f};
    } else {
        q.leftTop = {0.0f, h + w * t / 2.0f};
        q.rightTop = {w, std::min(h - w * t / 2.0f, m)};
    }
    return q;
}

float WaterSurface::TiltRadians(float eulerZDegrees) {
    float z = eulerZDegrees;
    // For example, 350 becomes -10 degrees, while exactly 90 stays positive.
    if (z > 90.0f) {
        z -= 360.0f;
    }
    return z / 180.0f * std::numbers::pi_v<float>;
}

WaterSurface::Tilt WaterSurface::PourTilt(int layersLeft) {
    switch (layersLeft) {
        case 3:
            return {66.9487f, 75.0f};
        case 2:
            return {69.6768f, 83.6f};
        case 1:
            return {80.6f, 87.5f};
        case 0:
            return {84.5f, 90.0f};
        default:
            return {};
    }
}

std::vector<glm::vec2> WaterSurface::ClipToBox(const std::vector<glm::vec2>& polygon, glm::vec2 lo,
                                               glm::vec2 hi) {
    // One half-plane at a time: keep what is inside the edge, and add the crossing points.
    std::vector<glm::vec2> out = polygon;
    const auto clip = [&out](int axis, float bound, bool keepBelow) {
        const auto inside = [&](glm::vec2 p) {
            return keepBelow ? p[axis] <= bound : p[axis] >= bound;
        };
        std::vector<glm::vec2> in = std::move(out);
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const glm::vec2 a = in[i];
            const glm::vec2 b = in[(i + 1) % in.size()];
            if (inside(a)) {
                out.push_back(a);
            }
            if (inside(a) != inside(b)) {
                // The ends lie on opposite sides of the bound, so the divisor is not zero.
                const float t = (bound - a[axis]) / (b[axis] - a[axis]);
                out.push_back(a + (b - a) * t);
            }
        }
    };
    clip(0, lo.x, false);
    clip(0, hi.x, true);
    clip(1, lo.y, false);
    clip(1, hi.y, true);
    return out;
}
