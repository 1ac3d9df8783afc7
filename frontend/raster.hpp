#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/fill_workers.hpp"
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

// The shade that keeps the interpolated colour as it is.
struct PlainColour {
    glm::vec4 operator()(const glm::vec4& color, glm::vec2) const { return color; }
};

// A pixel's colour from its interpolated colour and uv, kept with a recorded triangle: a copy
// of a small callable that holds only values and pointers to what outlives the frame's fill.
class Shader {
  public:
    template <class Shade>
    explicit Shader(const Shade& shade) {
        static_assert(std::is_trivially_copyable_v<Shade> && sizeof(Shade) <= kSize &&
                          alignof(Shade) <= alignof(std::max_align_t),
                      "a shade is kept by copy: capture values and pointers only");
        ::new (static_cast<void*>(state_)) Shade(shade);
        plain_ = std::is_same_v<Shade, PlainColour>;
        call_ = [](const void* state, const glm::vec4& color, glm::vec2 uv) {
            return (*static_cast<const Shade*>(state))(color, uv);
        };
    }
    glm::vec4 operator()(const glm::vec4& color, glm::vec2 uv) const {
        return call_(state_, color, uv);
    }
    // Whether it is PlainColour, which needs no call nor uv.
    bool plain() const { return plain_; }

  private:
    static constexpr std::size_t kSize = 32;
    alignas(std::max_align_t) unsigned char state_[kSize];
    glm::vec4 (*call_)(const void*, const glm::vec4&, glm::vec2) = nullptr;
    bool plain_ = false;
};

// A clip-space point inside the view volume and the guard band, which no cut of a triangle
// moves, mapped to the viewport as clip_to_screen maps it (position, depth and 1/w); false,
// with `out` untouched, for a point that a triangle through it may need cut at.
bool to_screen_uncut(const glm::vec4& clip, const Viewport& viewport, ScreenVertex& out);

// Triangles set up for filling, in the order they came: their pixel boxes, edges and colours,
// and which bands of rows each one touches. A batch is recorded by one thread at a time.
//
// Vertices are snapped to 1/256 of a pixel and edges are evaluated in integers, so coverage is
// exact: a pixel is covered when its centre is inside the triangle, and a centre exactly on
// an edge belongs to one side only (the left and top edges own it). The two halves of a quad
// therefore never blend a pixel twice.
class TriangleBatch {
  public:
    // For a target of `width` x `height` pixels.
    TriangleBatch(int width, int height);

    // `shade(color, uv)` gives the straight-alpha RGBA of a covered pixel; alpha 0 leaves it.
    // It must depend on its arguments only: a triangle whose vertices carry the same colour
    // and uv is shaded once. It runs when the batch is filled, maybe on another thread.
    template <class Shade>
    void triangle(const RasterState& state, const ClipVertex& a, const ClipVertex& b,
                  const ClipVertex& c, const Shade& shade) {
        const ClipVertex in[3] = {a, b, c};
        std::array<ScreenVertex, 12> poly;
        const int n = clip_to_screen(in, state.viewport, poly);
        if (n < 3) {
            return;
        }
        const bool uniform =
            a.color == b.color && a.color == c.color && a.uv == b.uv && a.uv == c.uv;
        std::optional<glm::vec4> flat;
        if (uniform) {
            flat = shade(a.color, a.uv);
            if (!(flat->a > 0.0f)) {
                return;
            }
        }
        const Shader shader(shade);
        for (int i = 1; i + 1 < n; ++i) {
            record(state, poly[0], poly[static_cast<std::size_t>(i)],
                   poly[static_cast<std::size_t>(i) + 1], flat, flat ? nullptr : &shader);
        }
    }

    // A triangle of one colour whose corners to_screen_uncut mapped: drawn as `triangle` would
    // draw it from their clip-space points.
    void flat_triangle(const RasterState& state, const ScreenVertex& a, const ScreenVertex& b,
                       const ScreenVertex& c, const glm::vec4& rgba) {
        if (rgba.a > 0.0f) {
            record(state, a, b, c, rgba, nullptr);
        }
    }

    static constexpr int kBandRows = 32;

  private:
    friend class Raster;

    static constexpr int kSubBits = 8;
    static constexpr std::int64_t kSub = std::int64_t{1} << kSubBits;
    static constexpr std::uint32_t kNone = 0xffffffffu;

    struct Edge {
        std::int64_t step_x;  // change of the edge value one pixel right
        std::int64_t step_y;  // one pixel up
        std::int64_t bias;    // 0 for an edge that owns the centres on it, else 1
        double inv_step_x;    // 1 / |step_x| (0 when step_x is 0), to estimate spans
    };

    // One colour blended over pixels as a single blend does, with what does not depend on the
    // pixel worked out once: for large runs, the result for every byte value underneath.
    class BlendTable {
      public:
        void fill(const glm::vec4& rgba, bool tabulate);
        void blend_run(std::uint8_t* p, int count) const;

      private:
        std::uint8_t over(int i, std::uint8_t dst) const {
            return static_cast<std::uint8_t>(source_[i] + static_cast<float>(dst) * keep_ + 0.5f);
        }
        float keep_ = 0.0f;
        float source_[3] = {0.0f, 0.0f, 0.0f};
        bool tabulated_ = false;
        std::uint8_t table_[3][256];
    };

    // One triangle: its pixel box, its edges and their values at the box's first pixel, and
    // how it colours what it covers.
    struct Job {
        PixelBox box;
        Edge edges[3];              // edge i is opposite vertex i
        std::int64_t row_start[3];  // each edge's value at the box's first pixel, less its bias
        float inv_area = 0.0f;
        float depth[3] = {0.0f, 0.0f, 0.0f};
        bool depth_test = false;
        bool depth_write = false;
        bool flat = false;  // one colour for every pixel
        bool flat_opaque = false;
        std::uint8_t flat_bytes[4] = {0, 0, 0, 255};
        glm::vec4 flat_rgba{0.0f};
        // The blend table of a flat see-through triangle without depth.
        std::uint32_t blend = kNone;
        // The vertices and shader of a triangle shaded pixel by pixel.
        std::uint32_t shaded = kNone;
    };
    struct Shaded {
        ScreenVertex v[3];
        Shader shader;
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

    // `shader` colours the pixels of a triangle that is not flat.
    void record(const RasterState& state, ScreenVertex a, ScreenVertex b, ScreenVertex c,
                const std::optional<glm::vec4>& flat, const Shader* shader);
    void clear();

    int width_;
    int height_;
    std::vector<Job> jobs_;
    std::vector<Shaded> shaded_;
    std::vector<BlendTable> tables_;
    std::vector<std::vector<std::uint32_t>> bands_;  // the jobs of each band of rows, in order
};

// Fills triangles into a framebuffer and its depth buffer (one float a pixel, 1 = far).
//
// Triangles are set up as they come and filled at `flush`, in the order they came, band of rows
// by band of rows; the bands are shared among the fill workers. Each pixel sees the same
// triangles in the same order whoever fills its band, so the picture does not depend on them.
class Raster {
  public:
    Raster(Framebuffer& target, std::vector<float>& depth, FillWorkers& workers)
        : fb_(target), depth_(depth), workers_(&workers) {}

    template <class Shade>
    void triangle(const RasterState& state, const ClipVertex& a, const ClipVertex& b,
                  const ClipVertex& c, const Shade& shade) {
        batch().triangle(state, a, b, c, shade);
    }

    // `count` empty batches after everything recorded so far, to be recorded at once (each by
    // one thread) and filled in their order; triangles recorded afterwards come after them.
    std::vector<TriangleBatch*> parallel_batches(int count);

    // Fills every triangle recorded since the last flush. Anything else that writes the
    // framebuffer or the depth buffer flushes first.
    void flush();

    // The threads that share the filling; they may share other work of a frame.
    FillWorkers& workers() const { return *workers_; }
    // The batch that takes the triangles recorded one by one.
    TriangleBatch& batch();

  private:
    TriangleBatch& next_batch();
    void fill_band(int band);
    // The rows y_begin <= y < y_end of one triangle.
    void fill_rows(const TriangleBatch& batch, const TriangleBatch::Job& job, int y_begin,
                   int y_end);

    // The pixels x0 <= x < x1 of row y set to an opaque colour.
    void fill_run(int x0, int x1, int y, const std::uint8_t (&rgb)[4]);
    // Straight-alpha "over" onto the pixel; the framebuffer stays opaque.
    void blend(int x, int y, const glm::vec4& rgba);

    Framebuffer& fb_;
    std::vector<float>& depth_;
    FillWorkers* workers_;
    // batches_[0, used_) hold this picture's triangles in order; the rest are kept for their
    // storage.
    std::vector<std::unique_ptr<TriangleBatch>> batches_;
    std::size_t used_ = 0;
    bool last_is_serial_ = false;  // whether triangles recorded one by one go into the last
};

}  // namespace frontend
