#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/framebuffer.hpp"

namespace frontend {

// A box of whole pixels: x0 <= x < x1, y0 <= y < y1, y from the bottom.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool operator==(const PixelBox&) const = default;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    std::int64_t area() const {
        return empty() ? 0 : std::int64_t{x1 - x0} * std::int64_t{y1 - y0};
    }
    PixelBox intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// Where clip space lands: framebuffer pixels from the bottom-left corner.
struct Viewport {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A vertex as the vertex stage leaves it: clip-space position (-w..w on every axis inside
// the view volume) and what is interpolated across the triangle.
struct ClipVertex {
    glm::vec4 clip{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

// A vertex in framebuffer pixels (y up), with depth 0..1, and 1/w and the attributes over w
// for perspective-correct interpolation.
struct ScreenVertex {
    glm::vec2 position{0.0f};
    float depth = 0.0f;
    float inv_w = 1.0f;
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

struct RasterState {
    Viewport viewport;
    PixelBox scissor;
    bool depth_test = false;  // keep a pixel whose depth is at most the stored one
    bool depth_write = false;
};

// m * (p, 1), added up in the order of glm's matrix product (so with the same rounding), but
// inlined: the renderer moves every vertex through it.
inline glm::vec4 transform_point(const glm::mat4& m, const glm::vec3& p) {
    return (m[0] * p.x + m[1] * p.y) + (m[2] * p.z + m[3]);
}

// Clips a triangle against the near and far planes (and a guard band a viewport wide around
// the viewport, which keeps pixel coordinates small) and maps it to the viewport: a convex
// polygon of up to 9 vertices, none when the triangle is wholly outside.
int clip_to_screen(const ClipVertex (&in)[3], const Viewport& viewport,
                   std::array<ScreenVertex, 12>& out);

// Fills triangles into a framebuffer and its depth buffer (one float a pixel, 1 = far).
//
// Vertices are snapped to 1/256 of a pixel and edges are evaluated in integers, so coverage is
// exact: a pixel is covered when its centre is inside the triangle, and a centre exactly on
// an edge belongs to one side only (the left and top edges own it). The two halves of a quad
// therefore never blend a pixel twice.
class Raster {
  public:
    Raster(Framebuffer& target, std::vector<float>& depth) : fb_(target), depth_(depth) {}

    // `shade(color, uv)` gives the straight-alpha RGBA of a covered pixel; alpha 0 leaves it.
    // It must depend on its arguments only: a triangle whose vertices carry the same colour
    // and uv is shaded once.
    template <class Shade>
    void triangle(const RasterState& state, const ClipVertex& a, const ClipVertex& b,
                  const ClipVertex& c, Shade&& shade) {
        const ClipVertex in[3] = {a, b, c};
        std::array<ScreenVertex, 12> poly;
        const int n = clip_to_screen(in, state.viewport, poly);
        if (n < 3) {
            return;
        }
        const bool uniform =
            a.color == b.color && a.color == c.color && a.uv == b.uv && a.uv == c.uv;
        for (int i = 1; i + 1 < n; ++i) {
            fill(state, poly[0], poly[static_cast<std::size_t>(i)],
                 poly[static_cast<std::size_t>(i) + 1], uniform, a, shade);
        }
    }

  private:
    static constexpr int kSubBits = 8;
    static constexpr std::int64_t kSub = std::int64_t{1} << kSubBits;

    struct Edge {
        std::int64_t step_x;  // change of the edge value one pixel right
        std::int64_t step_y;  // one pixel up
        std::int64_t bias;    // 0 for an edge that owns the centres on it, else 1
        double inv_step_x;    // 1 / |step_x| (0 when step_x is 0), to estimate spans
    };

    // Of a counter-clockwise triangle (y up): a left edge runs downwards, a top edge
    // leftwards. Exactly one of the two directions of an edge owns the centres on it.
    static Edge make_edge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
        const std::int64_t dx = bx - ax;
        const std::int64_t dy = by - ay;
        const bool owns = dy < 0 || (dy == 0 && dx < 0);
        const std::int64_t step_x = -dy * kSub;
        return {step_x, dx * kSub, owns ? 0 : 1,
                step_x != 0 ? 1.0 / static_cast<double>(step_x < 0 ? -step_x : step_x) : 0.0};
    }
    // Positive with p to the left of a -> b.
    static std::int64_t edge_at(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                                std::int64_t px, std::int64_t py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    }

    template <class Shade>
    void fill(const RasterState& state, ScreenVertex a, ScreenVertex b, ScreenVertex c,
              bool uniform, const ClipVertex& lead, Shade& shade) {
        auto snap = [](float v) { return round_half_away(v * kSub); };
        std::int64_t ax = snap(a.position.x), ay = snap(a.position.y);
        std::int64_t bx = snap(b.position.x), by = snap(b.position.y);
        std::int64_t cx = snap(c.position.x), cy = snap(c.position.y);
        std::int64_t area = edge_at(ax, ay, bx, by, cx, cy);
        if (area == 0) {
            return;
        }
        if (area < 0) {
            std::swap(b, c);
            std::swap(bx, cx);
            std::swap(by, cy);
            area = -area;
        }
        const auto floor_px = [](std::int64_t v) {
            return static_cast<int>(v >= 0 ? v / kSub : -((-v + kSub - 1) / kSub));
        };
        PixelBox box{floor_px(std::min({ax, bx, cx})), floor_px(std::min({ay, by, cy})),
                     floor_px(std::max({ax, bx, cx})) + 1, floor_px(std::max({ay, by, cy})) + 1};
        box = box.intersect(state.scissor).intersect({0, 0, fb_.width, fb_.height});
        if (box.empty()) {
            return;
        }
        // Edge i is opposite vertex i; its value over the area is vertex i's weight.
        const Edge e0 = make_edge(bx, by, cx, cy);
        const Edge e1 = make_edge(cx, cy, ax, ay);
        const Edge e2 = make_edge(ax, ay, bx, by);
        const std::int64_t px = box.x0 * kSub + kSub / 2;
        const std::int64_t py = box.y0 * kSub + kSub / 2;
        std::int64_t row0 = edge_at(bx, by, cx, cy, px, py) - e0.bias;
        std::int64_t row1 = edge_at(cx, cy, ax, ay, px, py) - e1.bias;
        std::int64_t row2 = edge_at(ax, ay, bx, by, px, py) - e2.bias;
        const float inv_area = 1.0f / static_cast<float>(area);

        glm::vec4 flat_rgba(0.0f);
        std::uint8_t flat_bytes[4] = {0, 0, 0, 255};
        const bool flat = uniform;
        if (flat) {
            flat_rgba = shade(lead.color, lead.uv);
            if (!(flat_rgba.a > 0.0f)) {
                return;
            }
            for (int i = 0; i < 3; ++i) {
                flat_bytes[i] = to_byte(flat_rgba[i]);
            }
        }
        const bool flat_opaque = flat && flat_rgba.a >= 1.0f;

        // Without depth, a flat triangle is a run of equal pixels per row.
        const bool flat_2d = flat && !state.depth_test && !state.depth_write;
        BlendTable table;
        if (flat_2d && !flat_opaque) {
            table.fill(flat_rgba, box.area() >= 1024);
        }
        const std::int64_t columns = box.x1 - box.x0;
        for (int y = box.y0; y < box.y1; ++y) {
            // The run of the row inside all three edges, found from each edge's value at the
            // row's start and its slope: every pixel of it is covered.
            std::int64_t first = 0;
            std::int64_t last = columns;  // exclusive
            span(row0, e0, first, last);
            span(row1, e1, first, last);
            span(row2, e2, first, last);
            const int x_begin = box.x0 + static_cast<int>(first);
            const int x_end = box.x0 + static_cast<int>(std::max(first, last));
            if (flat_2d) {
                if (flat_opaque) {
                    fill_run(x_begin, x_end, y, flat_bytes);
                } else if (x_end > x_begin) {
                    table.blend_run(&fb_.pixels[fb_.offset(x_begin, y)], x_end - x_begin);
                }
            } else if (flat_opaque && state.depth_test && x_end > x_begin) {
                // The common case of solid meshes, with the same weights and depth as below.
                std::int64_t w0 = row0 + first * e0.step_x + e0.bias;
                std::int64_t w1 = row1 + first * e1.step_x + e1.bias;
                float* stored = &depth_[static_cast<std::size_t>(y) * fb_.width + x_begin];
                std::uint8_t* p = &fb_.pixels[fb_.offset(x_begin, y)];
                const std::uint8_t bytes[4] = {flat_bytes[0], flat_bytes[1], flat_bytes[2], 255};
                for (int x = x_begin; x < x_end; ++x, ++stored, p += 4) {
                    const float l0 = static_cast<float>(w0) * inv_area;
                    const float l1 = static_cast<float>(w1) * inv_area;
                    const float l2 = 1.0f - l0 - l1;
                    const float depth = l0 * a.depth + l1 * b.depth + l2 * c.depth;
                    if (depth <= *stored) {
                        std::memcpy(p, bytes, 4);
                        if (state.depth_write) {
                            *stored = depth;
                        }
                    }
                    w0 += e0.step_x;
                    w1 += e1.step_x;
                }
            } else {
                std::int64_t w0 = row0 + first * e0.step_x;
                std::int64_t w1 = row1 + first * e1.step_x;
                float* depth_row = &depth_[static_cast<std::size_t>(y) * fb_.width];
                for (int x = x_begin; x < x_end; ++x) {
                    // Undo the bias so the weights are exact.
                    const float l0 = static_cast<float>(w0 + e0.bias) * inv_area;
                    const float l1 = static_cast<float>(w1 + e1.bias) * inv_area;
                    const float l2 = 1.0f - l0 - l1;
                    const float depth = l0 * a.depth + l1 * b.depth + l2 * c.depth;
                    float& stored = depth_row[x];
                    if (!state.depth_test || depth <= stored) {
                        bool drew = true;
                        if (flat_opaque) {
                            std::uint8_t* p = &fb_.pixels[fb_.offset(x, y)];
                            p[0] = flat_bytes[0];
                            p[1] = flat_bytes[1];
                            p[2] = flat_bytes[2];
                            p[3] = 255;
                        } else if (flat) {
                            blend(x, y, flat_rgba);
                        } else {
                            const float inv_w = l0 * a.inv_w + l1 * b.inv_w + l2 * c.inv_w;
                            const float w = inv_w != 0.0f ? 1.0f / inv_w : 0.0f;
                            const glm::vec4 color =
                                (l0 * a.color + l1 * b.color + l2 * c.color) * w;
                            const glm::vec2 uv = (l0 * a.uv + l1 * b.uv + l2 * c.uv) * w;
                            const glm::vec4 rgba = shade(color, uv);
                            drew = rgba.a > 0.0f;
                            if (drew) {
                                blend(x, y, rgba);
                            }
                        }
                        if (drew && state.depth_write) {
                            stored = depth;
                        }
                    }
                    w0 += e0.step_x;
                    w1 += e1.step_x;
                }
            }
            row0 += e0.step_y;
            row1 += e1.step_y;
            row2 += e2.step_y;
        }
    }

    // The pixels x0 <= x < x1 of row y set to an opaque colour.
    void fill_run(int x0, int x1, int y, const std::uint8_t (&rgb)[4]) {
        if (x1 <= x0) {
            return;
        }
        const std::uint8_t bytes[4] = {rgb[0], rgb[1], rgb[2], 255};
        std::uint8_t* p = &fb_.pixels[fb_.offset(x0, y)];
        for (int x = x0; x < x1; ++x, p += 4) {
            std::memcpy(p, bytes, 4);
        }
    }

    // One colour blended over pixels as blend() does, with what does not depend on the pixel
    // worked out once: for large runs, the result for every byte value underneath.
    class BlendTable {
      public:
        void fill(const glm::vec4& rgba, bool tabulate) {
            alpha_ = std::min(rgba.a, 1.0f);
            keep_ = 1.0f - alpha_;
            for (int i = 0; i < 3; ++i) {
                source_[i] = std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f * alpha_;
            }
            tabulated_ = tabulate;
            if (tabulate) {
                for (int i = 0; i < 3; ++i) {
                    for (int v = 0; v < 256; ++v) {
                        table_[i][v] = over(i, static_cast<std::uint8_t>(v));
                    }
                }
            }
        }
        void blend_run(std::uint8_t* p, int count) const {
            for (int k = 0; k < count; ++k, p += 4) {
                for (int i = 0; i < 3; ++i) {
                    p[i] = tabulated_ ? table_[i][p[i]] : over(i, p[i]);
                }
                p[3] = 255;
            }
        }

      private:
        std::uint8_t over(int i, std::uint8_t dst) const {
            return static_cast<std::uint8_t>(source_[i] + static_cast<float>(dst) * keep_ + 0.5f);
        }
        float alpha_ = 1.0f;
        float keep_ = 0.0f;
        float source_[3] = {0.0f, 0.0f, 0.0f};
        bool tabulated_ = false;
        std::uint8_t table_[3][256];
    };

    // Narrows [first, last) to the columns k where value + k * step >= 0. The bound is
    // estimated in floating point and then settled by the exact integer test, which is what
    // decides coverage.
    static void span(std::int64_t value, const Edge& edge, std::int64_t& first,
                     std::int64_t& last) {
        const std::int64_t step = edge.step_x;
        if (step == 0) {
            if (value < 0) {
                last = first;
            }
        } else if (step > 0) {
            if (value < 0) {
                // The first k with value + k * step >= 0.
                auto k = static_cast<std::int64_t>(static_cast<double>(-value) * edge.inv_step_x);
                while (value + k * step < 0) {
                    ++k;
                }
                while (k > 0 && value + (k - 1) * step >= 0) {
                    --k;
                }
                first = std::max(first, k);
            }
        } else if (value < 0) {
            last = first;
        } else {
            // One past the last k with value + k * step >= 0.
            auto k = static_cast<std::int64_t>(static_cast<double>(value) * edge.inv_step_x);
            while (value + (k + 1) * step >= 0) {
                ++k;
            }
            while (k > 0 && value + k * step < 0) {
                --k;
            }
            last = std::min(last, k + 1);
        }
    }

    // std::llround without the library call: half-way values go away from zero. Exact, as a
    // float plus one half is exact in double.
    static std::int64_t round_half_away(float v) {
        const double d = v;
        return d >= 0.0 ? static_cast<std::int64_t>(std::floor(d + 0.5))
                        : -static_cast<std::int64_t>(std::floor(-d + 0.5));
    }

    static std::uint8_t to_byte(float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    // Straight-alpha "over" onto the pixel; the framebuffer stays opaque.
    void blend(int x, int y, const glm::vec4& rgba) {
        std::uint8_t* p = &fb_.pixels[fb_.offset(x, y)];
        const float alpha = std::min(rgba.a, 1.0f);
        for (int i = 0; i < 3; ++i) {
            const float src = std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f;
            const float dst = static_cast<float>(p[i]);
            p[i] = static_cast<std::uint8_t>(src * alpha + dst * (1.0f - alpha) + 0.5f);
        }
        p[3] = 255;
    }

    Framebuffer& fb_;
    std::vector<float>& depth_;
};

}  // namespace frontend
