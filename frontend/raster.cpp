#include "frontend/raster.hpp"

namespace frontend {
namespace {

// How far past the viewport's edges (in viewport sizes each way from its centre, in NDC)
// geometry is kept before it is cut.
constexpr float kGuardBand = 3.0f;

// Signed distance of a clip-space point inside plane `plane` (near, far, then the guard band's
// left, right, bottom and top): >= 0 is kept.
inline float plane_distance(int plane, const glm::vec4& c) {
    switch (plane) {
        case 0:
            return c.z + c.w;
        case 1:
            return c.w - c.z;
        case 2:
            return kGuardBand * c.w + c.x;
        case 3:
            return kGuardBand * c.w - c.x;
        case 4:
            return kGuardBand * c.w + c.y;
        default:
            return kGuardBand * c.w - c.y;
    }
}
constexpr int kPlaneCount = 6;

ClipVertex lerp(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.clip + (b.clip - a.clip) * t, a.color + (b.color - a.color) * t,
            a.uv + (b.uv - a.uv) * t};
}

// Sutherland-Hodgman against one plane. Each plane adds at most one vertex.
int clip_polygon(const ClipVertex* in, int n, ClipVertex* out, int plane) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const float da = plane_distance(plane, a.clip);
        const float db = plane_distance(plane, b.clip);
        if (da >= 0.0f) {
            out[m++] = a;
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            out[m++] = lerp(a, b, da / (da - db));
        }
    }
    return m;
}

}  // namespace

int clip_to_screen(const ClipVertex (&in)[3], const Viewport& viewport,
                   std::array<ScreenVertex, 12>& out) {
    for (const ClipVertex& v : in) {
        if (!std::isfinite(v.clip.x) || !std::isfinite(v.clip.y) || !std::isfinite(v.clip.z) ||
            !std::isfinite(v.clip.w)) {
            return 0;
        }
    }
    ClipVertex buffers[2][12];
    const ClipVertex* current = in;
    int n = 3;
    int which = 0;
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        bool all_inside = true;
        for (int i = 0; i < n; ++i) {
            if (!(plane_distance(plane, current[i].clip) >= 0.0f)) {
                all_inside = false;
                break;
            }
        }
        if (all_inside) {
            continue;
        }
        n = clip_polygon(current, n, buffers[which], plane);
        current = buffers[which];
        which = 1 - which;
        if (n < 3) {
            return 0;
        }
    }
    for (int i = 0; i < n; ++i) {
        const ClipVertex& v = current[i];
        // Inside the near plane w is at least the near distance for a perspective view and 1
        // for an orthographic one; a degenerate projection can still give w <= 0.
        if (!(v.clip.w > 1e-9f)) {
            return 0;
        }
        const float inv_w = 1.0f / v.clip.w;
        const glm::vec3 ndc = glm::vec3(v.clip) * inv_w;
        ScreenVertex& s = out[static_cast<std::size_t>(i)];
        s.position = {viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width,
                      viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height};
        s.depth = std::clamp(ndc.z * 0.5f + 0.5f, 0.0f, 1.0f);
        s.inv_w = inv_w;
        s.color = v.color * inv_w;
        s.uv = v.uv * inv_w;
    }
    return n;
}

}  // namespace frontend
