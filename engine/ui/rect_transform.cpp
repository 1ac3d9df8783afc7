/*
 * Keeps two descriptions of a UI node in step: the anchor fields and the transform's local
 * position. Setters pass through edit, which updates the fields, moves the node and then refreshes
 * the rect nodes below it, while set_layout_fields only stores and leaves the moving to a later
 * refresh. written_position_ remembers the local position that matches the fields, so a difference
 * from it reveals a move made directly on the transform. A node driven by a screen-space root
 * canvas has its fields overwritten from that canvas instead.
 */
#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/scene/change_serial.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

RectTransform* rect_transform_of(const GameObject& object) {
    return as_rect_node(&object.transform());
}

template <class F>
void RectTransform::edit(F&& change) {
    const Rect parent = parent_rect();
    // An outside move has to be converted while the old anchors and pivot still hold; after the
    // change it would be measured from the wrong reference point.
    adopt_outside_move(parent);
    const std::array<Vec2, 4> before{anchor_min_, anchor_max_, pivot_, size_delta_};
    change();
    // The anchored position is left out of the comparison because it moves the rect without
    // resizing it, so rects already laid out remain valid.
    if (before != std::array<Vec2, 4>{anchor_min_, anchor_max_, pivot_, size_delta_}) {
        rect_changed();
    }
    apply_anchors(parent);
    refresh_children();
}

void RectTransform::rect_changed() {
    forget_laid_out();
    ChangeSerial::note();
}

void RectTransform::note_laid_out(const Rect& rect) {
    // The stored rect counts only as long as this epoch equals rect_epoch_, which rect() checks
    // before using it.
    laid_out_.epoch = rect_epoch_;
    laid_out_.rect = rect;
}

void RectTransform::set_anchor_min(Vec2 anchor) {
    edit([&] { anchor_min_ = anchor; });
}

void RectTransform::set_anchor_max(Vec2 anchor) {
    edit([&] { anchor_max_ = anchor; });
}

void RectTransform::set_anchors(Vec2 min, Vec2 max) {
    edit([&] {
        anchor_min_ = min;
        anchor_max_ = max;
    });
}

void RectTransform::set_pivot(Vec2 pivot) {
    edit([&] { pivot_ = pivot; });
}

Vec2 RectTransform::anchored_position() const {
    // Being const, this works out the result of an outside move without storing it;
    // adopt_outside_move does the storing.
    if (local_position() != written_position_) {
        return Vec2(local_position()) - anchor_reference(parent_rect());
    }
    return anchored_position_;
}

void RectTransform::set_anchored_position(Vec2 position) {
    edit([&] { anchored_position_ = position; });
}

void RectTransform::set_size_delta(Vec2 size) {
    edit([&] { size_delta_ = size; });
}

Vec2 RectTransform::offset_min() const {
    return anchored_position() - size_delta_ * pivot_;
}

Vec2 RectTransform::offset_max() const {
    return anchored_position() + size_delta_ * (Vec2(1.0f) - pivot_);
}

void RectTransform::set_offset_min(Vec2 offset) {
    edit([&] {
        // Moves the lower-left corner and keeps the upper-right one. For offsets 0 and 100 with
        // pivot 0.5, a new minimum of 10 makes the size 90 and the position 55, and 55 + 45 is
        // still 100.
        const Vec2 change = offset - (anchored_position_ - size_delta_ * pivot_);
        size_delta_ -= change;
        anchored_position_ += change * (Vec2(1.0f) - pivot_);
    });
}

void RectTransform::set_offset_max(Vec2 offset) {
    edit([&] {
        // The counterpart of set_offset_min: the lower-left corner stays, so the position takes
        // the pivot's share of the change.
        const Vec2 change = offset - (anchored_position_ + size_delta_ * (Vec2(1.0f) - pivot_));
        size_delta_ += change;
        anchored_position_ += change * pivot_;
    });
}

void RectTransform::stretch_to_parent() {
    edit([&] {
        anchor_min_ = Vec2(0.0f);
        anchor_max_ = Vec2(1.0f);
        size_delta_ = Vec2(0.0f);
        anchored_position_ = Vec2(0.0f);
    });
}

Rect RectTransform::rect_in(const Rect& parent) const {
    // Anchors 0 and 1 in a parent of 200 with a size delta of -20 give 180. The origin is the
    // pivot, so with pivot 0.5 the rect starts at -90.
    const Vec2 size = parent.size() * (anchor_max_ - anchor_min_) + size_delta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    // A rect noted by the layout saves the climb through the parents, since parent_rect() calls
    // rect() again on each rect node above.
    if (laid_out_.epoch == rect_epoch_) {
        return laid_out_.rect;
    }
    if (const Canvas* canvas = driving_canvas()) {
        const Vec2 size = canvas->size();
        return Rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    return rect_in(parent_rect());
}

Rect RectTransform::rect_within(const Rect& parent) const {
    // The noted rect is not used here, because the caller's parent rect may differ from the one it
    // was computed with.
    if (const Canvas* canvas = driving_canvas()) {
        const Vec2 size = canvas->size();
        return Rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    return rect_in(parent);
}

Rect RectTransform::parent_rect() const {
    const auto* parent_node = as_rect_node(parent());
    return parent_node != nullptr ? parent_node->rect() : Rect{};
}

namespace {

std::array<Vec3, 4> corners_of(const Rect& r) {
    // The order is lower left, upper left, upper right, lower right, with z at 0 in the node's own
    // space.
    return {Vec3(r.x, r.y, 0.0f), Vec3(r.x, r.y + r.height, 0.0f),
            Vec3(r.x + r.width, r.y + r.height, 0.0f), Vec3(r.x + r.width, r.y, 0.0f)};
}

}  // namespace

std::array<Vec3, 4> RectTransform::local_corners() const {
    return corners_of(rect());
}

std::array<Vec3, 4> RectTransform::world_corners() const {
    return world_corners_of(rect(), local_to_world_matrix());
}

std::array<Vec3, 4> RectTransform::world_corners_of(const Rect& r, const Mat4& m) {
    auto corners = corners_of(r);
    for (Vec3& c : corners) {
        c = Vec3(m * Vec4(c, 1.0f));
    }
    return corners;
}

Rect RectTransform::world_rect() const {
    const auto corners = world_corners();
    // Starting from a real corner rather than zero keeps the origin out of the result. For a
    // rotated node this is the enclosing upright box.
    Vec2 lo(corners[0]);
    Vec2 hi(corners[0]);
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return Rect::from_min_max(lo, hi);
}

void RectTransform::set_size_with_current_anchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Vec2 parent_size = parent_rect().size();
    // Solves the size formula of rect_in for the delta: a size of 150 in a parent of 200 with
    // anchors 0 and 1 needs -50.
    edit([&] { size_delta_[a] = size - parent_size[a] * (anchor_max_[a] - anchor_min_[a]); });
}

void RectTransform::set_inset_and_size_from_parent_edge(Edge edge, float inset, float size) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool from_end = edge == Edge::Top || edge == Edge::Right;
    edit([&] {
        const float anchor = from_end ? 1.0f : 0.0f;
        anchor_min_[a] = anchor;
        anchor_max_[a] = anchor;
        size_delta_[a] = size;
        // From the top or right the pivot lies at a negative distance: inset 10, size 40 and pivot
        // 0.5 give -30, against +30 from the left or bottom.
        anchored_position_[a] =
            from_end ? -inset - size * (1.0f - pivot_[a]) : inset + size * pivot_[a];
    });
}

Canvas* RectTransform::driving_canvas() const {
    if (game_object().components().size() == 1) {
        return nullptr;  // nothing but this node
    }
    Canvas* canvas = game_object().get_component<Canvas>();
    // A disabled, nested or world-space canvas does not drive its node, which then follows its
    // anchors like any other.
    if (canvas != nullptr && canvas->enabled() && canvas->is_screen_space() &&
        canvas->is_root_canvas()) {
        return canvas;
    }
    return nullptr;
}

void RectTransform::refresh() {
    apply_anchors();
    refresh_children();
}

void RectTransform::refresh_children() {
    // The rect is worked out once and handed down, so the children need not climb back up for it.
    // Descent stops at a child that is not a rect node.
    const Rect own = rect();
    for (Transform* child : children()) {
        if (auto* node = as_rect_node(child)) {
            node->apply_anchors(own);
            node->refresh_children();
        }
    }
}

void RectTransform::apply_anchors() {
    if (const Canvas* canvas = driving_canvas()) {
        drive_by_canvas(*canvas);
        return;
    }
    apply_anchors(parent_rect());
}

void RectTransform::apply_anchors(const Rect& parent) {
    if (const Canvas* canvas = driving_canvas()) {
        drive_by_canvas(*canvas);
        return;
    }
    // Must come before the position is written below, or a move made from outside would be
    // overwritten and lost.
    adopt_outside_move(parent);
    const Vec2 at = anchor_reference(parent) + anchored_position_;
    // Anchors decide x and y only; the depth set on the transform is kept.
    const Vec3 position(at, local_position().z);
    set_local_position(position);
    written_position_ = position;
}

void RectTransform::set_layout_fields(Vec2 anchor_min, Vec2 anchor_max, Vec2 anchored_position,
                                      Vec2 size_delta) {
    // Checked before the fields are overwritten, so a layout pass that repeats the same values
    // does not invalidate rects.
    if (anchor_min != anchor_min_ || anchor_max != anchor_max_ || size_delta != size_delta_) {
        rect_changed();
    }
    anchor_min_ = anchor_min;
    anchor_max_ = anchor_max;
    anchored_position_ = anchored_position;
    size_delta_ = size_delta;
    // The layout's placement wins over a move made from outside.
    written_position_ = local_position();
}

void RectTransform::adopt_outside_move(const Rect& parent) {
    if (local_position() != written_position_) {
        anchored_position_ = Vec2(local_position()) - anchor_reference(parent);
        written_position_ = local_position();
    }
}

Vec2 RectTransform::anchor_reference(const Rect& parent) const {
    // The point between the anchors picked out by the pivot. For a parent from -100 to 100,
    // anchors 0.25 and 0.75 and pivot 0.5, it is -100 + 200 * 0.5 = 0.
    return parent.min() + parent.size() * (anchor_min_ + (anchor_max_ - anchor_min_) * pivot_);
}

void RectTransform::drive_by_canvas(const Canvas& canvas) {
    const Vec2 size = canvas.size();
    // Rects are invalidated only when the canvas really changes something, as this runs on every
    // refresh.
    if (size != size_delta_ || pivot_ != Vec2(0.5f) || anchor_min_ != Vec2(0.0f) ||
        anchor_max_ != Vec2(0.0f)) {
        rect_changed();
    }
    anchor_min_ = Vec2(0.0f);
    anchor_max_ = Vec2(0.0f);
    pivot_ = Vec2(0.5f);
    size_delta_ = size;
    anchored_position_ = size * 0.5f;

    const Camera* camera =
        canvas.render_mode() == RenderMode::ScreenSpaceCamera ? canvas.world_camera() : nullptr;
    if (camera != nullptr) {
        // In front of the camera, upright in its view, scaled to fill it.
        const Transform& eye = camera->transform();
        const float distance = canvas.plane_distance();
        // The height visible at the plane's distance: orthographic_size is half of it, while a 60
        // degree field of view at distance 10 shows about 11.5.
        const float view_height =
            camera->orthographic()
                ? 2.0f * camera->orthographic_size()
                : 2.0f * distance * std::tan(glm::radians(camera->field_of_view()) * 0.5f);
        // A view 10 units high and a canvas 1000 high give 0.01. A canvas without height falls
        // back to 1 to avoid dividing by zero.
        const float scale = size.y > 0.0f ? view_height / size.y : 1.0f;
        set_position(eye.position() + eye.forward() * distance);
        set_rotation(eye.rotation());
        set_local_scale(Vec3(scale));
    } else {
        // World units below are screen pixels: the centre of the screen, one canvas unit
        // scale_factor pixels.
        const Vec2 screen = Canvas::screen_size();
        const float scale = canvas.scale_factor();
        if (parent() == nullptr) {
            set_local_position(Vec3(screen * 0.5f, 0.0f));
        } else {
            set_position(Vec3(screen * 0.5f, 0.0f));
        }
        set_rotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        set_local_scale(Vec3(scale));
    }
    // Records the position just set, so that it is not taken for an outside move later.
    written_position_ = local_position();
}

}  // namespace engine::ui
