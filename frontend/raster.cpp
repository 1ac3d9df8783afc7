/*
 * Draws triangles into the framebuffer on the CPU in two stages. Clip-space vertices are first
 * mapped to viewport pixels, and record() turns each triangle into a job with integer edge values,
 * listed under the bands of rows it touches. Raster::flush() then fills the bands, on the workers
 * if the picture is large enough, and empties the batches. A band goes through the batches in the
 * order they were handed out and through their jobs in recorded order, so later triangles paint
 * over earlier ones whatever the number of threads.
 */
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
            // With w = 2 and a band of 3, x = -5 gives 1 and is kept, while x = -7 gives -1 and is
            // cut. What sticks out of the viewport but stays within the band is not cut here;
            // record() limits it through the pixel box.
            return kGuardBand * c.w + c.x;
        case 3:
            return kGuardBand * c.w - c.x;
        case 4:
            return kGuardBand * c.w + c.y;
        default:
            return kGuardBand * c.w - c.y;
    }
}
// Three vertices plus one for each plane make at most 9, which fits the arrays of 12 used for
// clipping.
constexpr int kPlaneCount = 6;

// Blends before the division by w, where position, color and uv all vary linearly along the edge.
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
        // The signs differ here, so da - db is never zero. With da = 3 and db = -1 the cut lies at
        // t = 0.75. A vertex exactly on the plane can come out twice; a triangle made from the
        // pair has no area and record() drops it.
        if ((da >= 0.0f) != (db >= 0.0f)) {
            out[m++] = lerp(a, b, da / (da - db));
        }
    }
    return m;
}

// A clip-space point in the viewport's pixels, with its depth 0..1 and 1/w.
void map_to_viewport(const glm::vec4& clip, const Viewport& viewport, ScreenVertex& out) {
    // Callers check first that w is above zero. NDC -1..1 spans the viewport, so with x = 0 and
    // width = 800 an NDC x of 0.5 lands on 600.
    const float inv_w = 1.0f / clip.w;
    const glm::vec3 ndc = glm::vec3(clip) * inv_w;
    out.position = {viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width,
                    viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height};
    out.depth = std::clamp(ndc.z * 0.5f + 0.5f, 0.0f, 1.0f);
    out.inv_w = inv_w;
}

}  // namespace

// The short way for a point that clipping would leave alone: it succeeds only when the point is
// inside all six planes. Only position, depth and inv_w are written; color and uv stay as they
// were, and on false out is not touched at all.
bool to_screen_uncut(const glm::vec4& clip, const Viewport& viewport, ScreenVertex& out) {
    if (!std::isfinite(clip.x) || !std::isfinite(clip.y) || !std::isfinite(clip.z) ||
        !std::isfinite(clip.w) || !(clip.w > 1e-9f)) {
        return false;
    }
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        if (!(plane_distance(plane, clip) >= 0.0f)) {
            return false;
        }
    }
    map_to_viewport(clip, viewport, out);
    return true;
}

// Returns the number of vertices of the convex polygon left in out, or 0 when nothing can be
// drawn. A non-finite coordinate drops the whole triangle, as no plane test could cut it sensibly.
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
        // Most of the work is avoided here: a plane that cuts nothing needs no copy of the
        // polygon.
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
        // The two buffers take turns because clip_polygon reads its input while it writes its
        // output. The caller's array is only ever read.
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
        ScreenVertex& s = out[static_cast<std::size_t>(i)];
        map_to_viewport(v.clip, viewport, s);
        // Color and uv divided by w vary linearly across the screen, as 1/w does, so fill_rows can
        // interpolate them and divide by the interpolated 1/w afterwards.
        s.color = v.color * s.inv_w;
        s.uv = v.uv * s.inv_w;
    }
    return n;
}

namespace {

std::uint8_t to_byte(float v) {
    // Adding one half rounds to the nearest byte: 0.5 becomes 127.5, then 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// std::llround without the library call: half-way values go away from zero. Exact, as a float
// plus one half is exact in double, and truncating it is flooring it.
std::int64_t round_half_away(float v) {
    const double d = v;
    // The negative branch mirrors the positive one: -2.5 becomes -(3) = -3.
    return d >= 0.0 ? static_cast<std::int64_t>(d + 0.5) : -static_cast<std::int64_t>(-d + 0.5);
}

}  // namespace

void TriangleBatch::BlendTable::fill(const glm::vec4& rgba, bool tabulate) {
    const float alpha = std::min(rgba.a, 1.0f);
    keep_ = 1.0f - alpha;
    for (int i = 0; i < 3; ++i) {
        source_[i] = std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f * alpha;
    }
    tabulated_ = tabulate;
    // Filling the table costs 768 blends, which pays off only when many pixels use it; record()
    // asks for it from a box of 1024 pixels upwards.
    if (tabulate) {
        for (int i = 0; i < 3; ++i) {
            for (int v = 0; v < 256; ++v) {
                table_[i][v] = over(i, static_cast<std::uint8_t>(v));
            }
        }
    }
}

void TriangleBatch::BlendTable::blend_run(std::uint8_t* p, int count) const {
    for (int k = 0; k < count; ++k, p += 4) {
        for (int i = 0; i < 3; ++i) {
            // The table was filled by over() itself, so both ways give the same bytes and the
            // choice affects speed alone.
            p[i] = tabulated_ ? table_[i][p[i]] : over(i, p[i]);
        }
        p[3] = 255;
    }
}

// Prepares one triangle for filling and touches no pixels. The vertices come by value because the
// winding may be swapped. Without a flat color, shader must not be null, since it is copied into
// the batch.
void TriangleBatch::record(const RasterState& state, ScreenVertex a, ScreenVertex b, ScreenVertex c,
                           const std::optional<glm::vec4>& flat, const Shader* shader) {
    // Positions become whole numbers of 1 / kSub pixel, so the edge values are exact integers and
    // two triangles that share an edge agree on where it runs.
    auto snap = [](float v) { return round_half_away(v * kSub); };
    std::int64_t ax = snap(a.position.x), ay = snap(a.position.y);
    std::int64_t bx = snap(b.position.x), by = snap(b.position.y);
    std::int64_t cx = snap(c.position.x), cy = snap(c.position.y);
    std::int64_t area = edge_at(ax, ay, bx, by, cx, cy);
    // Triangles that collapse to a line or point after snapping end here, which also keeps
    // inv_area below from dividing by zero.
    if (area == 0) {
        return;
    }
    // Swapping two corners reverses the winding, so both windings are drawn and the inside is the
    // non-negative side of every edge. The snapped coordinates must be swapped along with the
    // vertices.
    if (area < 0) {
        std::swap(b, c);
        std::swap(bx, cx);
        std::swap(by, cy);
        area = -area;
    }
    // Integer division truncates towards zero, so negative values need their own formula. If kSub
    // were 16, -1 would give -((1 + 15) / 16) = -1 rather than 0.
    const auto floor_px = [](std::int64_t v) {
        return static_cast<int>(v >= 0 ? v / kSub : -((-v + kSub - 1) / kSub));
    };
    PixelBox box{floor_px(std::min({ax, bx, cx})), floor_px(std::min({ay, by, cy})),
                 floor_px(std::max({ax, bx, cx})) + 1, floor_px(std::max({ay, by, cy})) + 1};
    // x1 and y1 are exclusive. Cutting the box to the scissor and the picture is what keeps the
    // fill loops inside the pixel and depth arrays, as they make no bounds test of their own.
    box = box.intersect(state.scissor).intersect({0, 0, width_, height_});
    if (box.empty()) {
        return;
    }
    Job job;
    job.box = box;
    // Edge i lies opposite corner i, so its value divided by the area is the weight of that
    // corner. The order here must match depth[] and the shaded vertices.
    job.edges[0] = make_edge(bx, by, cx, cy);
    job.edges[1] = make_edge(cx, cy, ax, ay);
    job.edges[2] = make_edge(ax, ay, bx, by);
    // Edges are sampled at pixel centres, hence the half pixel; this is the centre of the box's
    // first column and row.
    const std::int64_t px = box.x0 * kSub + kSub / 2;
    const std::int64_t py = box.y0 * kSub + kSub / 2;
    // With the bias taken off here, span() can settle pixels lying exactly on an edge with a
    // single >= 0 test. fill_rows adds it back where it computes weights.
    job.row_start[0] = edge_at(bx, by, cx, cy, px, py) - job.edges[0].bias;
    job.row_start[1] = edge_at(cx, cy, ax, ay, px, py) - job.edges[1].bias;
    job.row_start[2] = edge_at(ax, ay, bx, by, px, py) - job.edges[2].bias;
    job.inv_area = 1.0f / static_cast<float>(area);
    job.depth[0] = a.depth;
    job.depth[1] = b.depth;
    job.depth[2] = c.depth;
    job.depth_test = state.depth_test;
    job.depth_write = state.depth_write;
    if (flat) {
        job.flat = true;
        job.flat_rgba = *flat;
        for (int i = 0; i < 3; ++i) {
            job.flat_bytes[i] = to_byte((*flat)[i]);
        }
        job.flat_opaque = flat->a >= 1.0f;
        // Without depth, a see-through flat triangle blends runs of pixels by one table.
        if (!job.flat_opaque && !state.depth_test && !state.depth_write) {
            // Jobs refer to tables and shaded data by index, not by pointer, because these vectors
            // may move their elements as they grow.
            job.blend = static_cast<std::uint32_t>(tables_.size());
            tables_.emplace_back().fill(*flat, box.area() >= 1024);
        }
    } else {
        job.shaded = static_cast<std::uint32_t>(shaded_.size());
        shaded_.push_back({{a, b, c}, *shader});
    }
    const auto index = static_cast<std::uint32_t>(jobs_.size());
    jobs_.push_back(job);
    // A triangle is listed in every band it touches. y1 is exclusive, so the last row is y1 - 1:
    // with bands of 16 rows, a box from 10 to 40 would go into bands 0, 1 and 2.
    const auto first_band = static_cast<std::size_t>(box.y0 / kBandRows);
    const auto last_band = static_cast<std::size_t>((box.y1 - 1) / kBandRows);
    for (std::size_t band = first_band; band <= last_band; ++band) {
        bands_[band].push_back(index);
    }
}

// The number of bands is rounded up so that a last, partly filled band gets its own list.
TriangleBatch::TriangleBatch(int width, int height)
    : width_(width),
      height_(height),
      bands_(static_cast<std::size_t>((std::max(height, 0) + kBandRows - 1) / kBandRows)) {}

// Empties the lists but keeps the bands themselves, which record() indexes without a check.
void TriangleBatch::clear() {
    jobs_.clear();
    shaded_.clear();
    tables_.clear();
    for (auto& band : bands_) {
        band.clear();
    }
}

// batches_ is a pool reused between flushes, and used_ counts the batches handed out since the
// last one. A batch made for another picture size would have the wrong bands, so it and the spare
// ones behind it are discarded. Those already in use are kept.
TriangleBatch& Raster::next_batch() {
    if (used_ < batches_.size() &&
        (batches_[used_]->width_ != fb_.width || batches_[used_]->height_ != fb_.height)) {
        batches_.resize(used_);
    }
    if (used_ == batches_.size()) {
        batches_.push_back(std::make_unique<TriangleBatch>(fb_.width, fb_.height));
    }
    return *batches_[used_++];
}

// Returns the same batch until parallel_batches() or flush() intervenes. After a parallel set a
// new batch is opened, so that what is recorded next is also painted after that set.
TriangleBatch& Raster::batch() {
    if (!last_is_serial_) {
        next_batch();
        last_is_serial_ = true;
    }
    return *batches_[used_ - 1];
}

// Gives separate batches that can be recorded into independently. They are painted in the order of
// the returned list, not in the order in which recording finishes. Even a count of 0 ends the
// current serial batch.
std::vector<TriangleBatch*> Raster::parallel_batches(int count) {
    std::vector<TriangleBatch*> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(&next_batch());
    }
    last_is_serial_ = false;
    return out;
}

// Nothing recorded reaches the picture before this call. Recording must have finished, because the
// bands read all batches in use.
void Raster::flush() {
    if (used_ == 0) {
        return;
    }
    const int count = (fb_.height + TriangleBatch::kBandRows - 1) / TriangleBatch::kBandRows;
    // A small picture is not worth waking the workers for.
    const bool share = fb_.width * fb_.height >= 64 * 1024;
    // The limit is 65536 pixels, so a 256 by 256 picture is the smallest square one to be shared
    // out.
    if (share) {
        workers_->run(count, [this](int band) { fill_band(band); });
    } else {
        for (int band = 0; band < count; ++band) {
            fill_band(band);
        }
    }
    // run() has returned by now, so no band is still reading the batches. Clearing leaves them in
    // the pool for the next round.
    for (std::size_t i = 0; i < used_; ++i) {
        batches_[i]->clear();
    }
    used_ = 0;
    last_is_serial_ = false;
}

// Reads and writes only the pixel and depth rows of its own band, which is why bands can run at
// the same time without a lock.
void Raster::fill_band(int band) {
    const int y0 = band * TriangleBatch::kBandRows;
    const int y1 = y0 + TriangleBatch::kBandRows;
    for (std::size_t i = 0; i < used_; ++i) {
        const TriangleBatch& batch = *batches_[i];
        for (const std::uint32_t index : batch.bands_[static_cast<std::size_t>(band)]) {
            const TriangleBatch::Job& job = batch.jobs_[index];
            fill_rows(batch, job, std::max(job.box.y0, y0), std::min(job.box.y1, y1));
        }
    }
}

namespace {

// Narrows [first, last) to the columns k where value + k * step >= 0, with inv_step = 1 /
// |step|. The bound is estimated in floating point and then settled by the exact integer test,
// which is what decides coverage.
[[gnu::always_inline]] inline void span(std::int64_t value, std::int64_t step, double inv_step,
                                        std::int64_t& first, std::int64_t& last) {
    // The edge value is the same along the whole row, so the row is either kept as it is or
    // emptied.
    if (step == 0) {
        if (value < 0) {
            last = first;
        }
    } else if (step > 0) {
        if (value < 0) {
            // The first k with value + k * step >= 0.
            auto k = static_cast<std::int64_t>(static_cast<double>(-value) * inv_step);
            // The estimate may be off either way, so one loop moves it up and the next moves it
            // down. For value -10 and step 4 it starts at 2, where the edge is still -2, and
            // settles on 3.
            while (value + k * step < 0) {
                ++k;
            }
            while (k > 0 && value + (k - 1) * step >= 0) {
                --k;
            }
            first = std::max(first, k);
        }
    } else if (value < 0) {
        // Negative at the start and falling, so no column of the row can be inside.
        last = first;
    } else {
        // One past the last k with value + k * step >= 0.
        auto k = static_cast<std::int64_t>(static_cast<double>(value) * inv_step);
        // For value 10 and step -4 the estimate is 2. Column 2 gives 2 and column 3 gives -2, so k
        // stays at 2 and the exclusive end is 3.
        while (value + (k + 1) * step >= 0) {
            ++k;
        }
        while (k > 0 && value + k * step < 0) {
            --k;
        }
        last = std::min(last, k + 1);
    }
}

}  // namespace

inline void Raster::blend(int x, int y, const glm::vec4& rgba) {
    std::uint8_t* p = &fb_.pixels[fb_.offset(x, y)];
    const float alpha = std::min(rgba.a, 1.0f);
    for (int i = 0; i < 3; ++i) {
        const float src = std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f;
        const float dst = static_cast<float>(p[i]);
        // Source over destination, rounded to nearest: white at alpha 0.5 over black gives 127.5 +
        // 0.5 = 128.
        p[i] = static_cast<std::uint8_t>(src * alpha + dst * (1.0f - alpha) + 0.5f);
    }
    p[3] = 255;
}

// Fills the rows from y_begin up to but not including y_end, which must lie inside the job's box.
// Each row is first narrowed to its covered run, then filled by one of three loops: flat without
// depth, opaque flat with a depth test, or the general one.
void Raster::fill_rows(const TriangleBatch& batch, const TriangleBatch::Job& job, int y_begin,
                       int y_end) {
    const TriangleBatch::Edge& e0 = job.edges[0];
    const TriangleBatch::Edge& e1 = job.edges[1];
    const TriangleBatch::Edge& e2 = job.edges[2];
    // row_start belongs to the first row of the box, so a band that starts further up skips ahead.
    // In integers this gives exactly the values reached by stepping row by row, so no seam appears
    // between bands.
    const std::int64_t skipped = y_begin - job.box.y0;
    std::int64_t row0 = job.row_start[0] + skipped * e0.step_y;
    std::int64_t row1 = job.row_start[1] + skipped * e1.step_y;
    std::int64_t row2 = job.row_start[2] + skipped * e2.step_y;
    const bool flat_2d = job.flat && !job.depth_test && !job.depth_write;
    const TriangleBatch::BlendTable* table =
        job.blend != TriangleBatch::kNone ? &batch.tables_[job.blend] : nullptr;
    const TriangleBatch::Shaded* shaded =
        job.shaded != TriangleBatch::kNone ? &batch.shaded_[job.shaded] : nullptr;
    const std::int64_t columns = job.box.x1 - job.box.x0;
    const float inv_area = job.inv_area;
    for (int y = y_begin; y < y_end; ++y) {
        // The run of the row inside all three edges, found from each edge's value at the
        // row's start and its slope: every pixel of it is covered.
        std::int64_t first = 0;
        std::int64_t last = columns;  // exclusive
        span(row0, e0.step_x, e0.inv_step_x, first, last);
        span(row1, e1.step_x, e1.inv_step_x, first, last);
        span(row2, e2.step_x, e2.inv_step_x, first, last);
        const int x_begin = job.box.x0 + static_cast<int>(first);
        // The three edges can leave last below first; taking the larger makes that an empty run
        // instead of a negative one.
        const int x_end = job.box.x0 + static_cast<int>(std::max(first, last));
        if (flat_2d) {
            if (job.flat_opaque) {
                fill_run(x_begin, x_end, y, job.flat_bytes);
            } else if (x_end > x_begin) {
                // table is set here, since record() makes one for precisely this mix of flat,
                // see-through and no depth. The test for an empty run comes first because x_begin
                // may then lie outside the row.
                table->blend_run(&fb_.pixels[fb_.offset(x_begin, y)], x_end - x_begin);
            }
        } else if (job.flat_opaque && job.depth_test && x_end > x_begin) {
            // The common case of solid meshes, with the same weights and depth as below.
            std::int64_t w0 = row0 + first * e0.step_x + e0.bias;
            std::int64_t w1 = row1 + first * e1.step_x + e1.bias;
            // Depth rows are stored bottom to top while pixel rows run top to bottom, so the two
            // addresses are worked out differently. Along a row both simply move to the right.
            float* stored = &depth_[static_cast<std::size_t>(y) * fb_.width + x_begin];
            std::uint8_t* p = &fb_.pixels[fb_.offset(x_begin, y)];
            for (int x = x_begin; x < x_end; ++x, ++stored, p += 4) {
                const float l0 = static_cast<float>(w0) * inv_area;
                const float l1 = static_cast<float>(w1) * inv_area;
                // Derived from the other two so that the weights sum to one; the third edge is
                // needed only for coverage.
                const float l2 = 1.0f - l0 - l1;
                const float depth = l0 * job.depth[0] + l1 * job.depth[1] + l2 * job.depth[2];
                // Equal depth passes, so of two triangles at the same depth the later one shows.
                if (depth <= *stored) {
                    std::memcpy(p, job.flat_bytes, 4);
                    if (job.depth_write) {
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
                // Depth was divided by w in map_to_viewport, so it is linear on the screen and
                // needs no perspective step.
                const float depth = l0 * job.depth[0] + l1 * job.depth[1] + l2 * job.depth[2];
                float& stored = depth_row[x];
                if (!job.depth_test || depth <= stored) {
                    bool drew = true;
                    if (job.flat_opaque) {
                        std::memcpy(&fb_.pixels[fb_.offset(x, y)], job.flat_bytes, 4);
                    } else if (job.flat) {
                        blend(x, y, job.flat_rgba);
                    } else {
                        const ScreenVertex& a = shaded->v[0];
                        const ScreenVertex& b = shaded->v[1];
                        const ScreenVertex& c = shaded->v[2];
                        // Perspective correction. Halfway between corners with w 1 and 4, inv_w is
                        // 0.625 and w is 1.6; a u running from 0 to 1 is stored as 0 and 0.25, so
                        // it comes out as 0.125 * 1.6 = 0.2, not 0.5.
                        const float inv_w = l0 * a.inv_w + l1 * b.inv_w + l2 * c.inv_w;
                        const float w = inv_w != 0.0f ? 1.0f / inv_w : 0.0f;
                        const glm::vec4 color = (l0 * a.color + l1 * b.color + l2 * c.color) * w;
                        glm::vec4 rgba = color;
                        // A plain shader leaves the interpolated color as it is, so the uv is not
                        // even computed.
                        if (!shaded->shader.plain()) {
                            const glm::vec2 uv = (l0 * a.uv + l1 * b.uv + l2 * c.uv) * w;
                            rgba = shaded->shader(color, uv);
                        }
                        // A fully transparent pixel writes neither color nor depth, so the holes
                        // of a cut-out texture do not hide what is drawn behind them later.
                        drew = rgba.a > 0.0f;
                        if (drew) {
                            blend(x, y, rgba);
                        }
                    }
                    if (drew && job.depth_write) {
                        stored = depth;
                    }
                }
                w0 += e0.step_x;
                w1 += e1.step_x;
            }
        }
        // The row values always refer to the first column of the box, not to the start of the run,
        // so a single step moves each of them up one row.
        row0 += e0.step_y;
        row1 += e1.step_y;
        row2 += e2.step_y;
    }
}

void Raster::fill_run(int x0, int x1, int y, const std::uint8_t (&rgb)[4]) {
    if (x1 <= x0) {
        return;
    }
    // The fourth byte of the argument is ignored and alpha is written as 255, as the blending
    // paths do.
    const std::uint8_t bytes[4] = {rgb[0], rgb[1], rgb[2], 255};
    std::uint8_t* p = &fb_.pixels[fb_.offset(x0, y)];
    for (int x = x0; x < x1; ++x, p += 4) {
        std::memcpy(p, bytes, 4);
    }
}

}  // namespace frontend
