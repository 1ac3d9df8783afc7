/*
 * Moves a content rect by comparing two boxes, both expressed in the viewport's space. bounds()
 * builds the boxes, overshoot() measures how far the content would leave the view uncovered, and
 * move_content() applies a shift and reports the new normalized position. A drag runs from
 * on_begin_drag through on_drag to on_end_drag, sharing the press point and the movement applied
 * so far. The normalized setters reach move_content() without that drag state.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"

namespace engine::ui {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) {
        return v;
    }
    return rect_transform_of(game_object());
}

void ScrollRect::visit_refs(RefVisitor& visitor) {
    visitor(content_);
    visitor(viewport_);
    on_value_changed.visit_refs(visitor);
}

bool ScrollRect::bounds(Bounds& view, Bounds& content) const {
    const RectTransform* v = viewport();
    const RectTransform* c = content_.get();
    if (v == nullptr || c == nullptr) {
        return false;
    }
    const Rect vr = v->rect();
    view = {vr.min(), vr.max()};
    const auto corners = c->world_corners();
    // Both extremes start at a real corner, since starting at zero would wrongly pull the origin
    // into the box. Taking all four corners keeps the box right when the content is rotated
    // against the viewport.
    content.min = content.max = Vec2(v->inverse_transform_point(corners[0]));
    for (const Vec3& corner : corners) {
        const Vec2 p(v->inverse_transform_point(corner));
        content.min = glm::min(content.min, p);
        content.max = glm::max(content.max, p);
    }
    // Content smaller than the view counts as view-sized, around its pivot.
    const Vec2 excess = glm::max(view.size() - content.size(), Vec2(0.0f));
    // With a view 100 wide, content 60 wide and a pivot of 0.25, the excess is 40: min drops by 10
    // and max rises by 30, so the box is exactly view-sized.
    content.min -= excess * c->pivot();
    content.max += excess * (Vec2(1.0f) - c->pivot());
    return true;
}

Vec2 ScrollRect::overshoot(const Bounds& view, const Bounds& content, Vec2 delta) const {
    Vec2 offset(0.0f);
    if (horizontal_) {
        // View 0..100, content -20..180 and a delta of 30 put the left edge at 10, so the offset
        // is -10. A disabled axis keeps an offset of 0.
        if (content.min.x + delta.x > view.min.x) {
            offset.x = view.min.x - (content.min.x + delta.x);
        } else if (content.max.x + delta.x < view.max.x) {
            offset.x = view.max.x - (content.max.x + delta.x);
        }
    }
    if (vertical_) {
        if (content.max.y + delta.y < view.max.y) {
            offset.y = view.max.y - (content.max.y + delta.y);
        } else if (content.min.y + delta.y > view.min.y) {
            offset.y = view.min.y - (content.min.y + delta.y);
        }
    }
    return offset;
}

void ScrollRect::move_content(Vec2 delta) {
    RectTransform* c = content_.get();
    const RectTransform* v = viewport();
    if (c == nullptr || v == nullptr || delta == Vec2(0.0f)) {
        return;
    }
    // From the viewport's space to the space of the content's parent.
    const Vec3 world = v->transform_vector(Vec3(delta, 0.0f));
    const Transform* parent = c->parent();
    const Vec2 local =
        parent != nullptr ? Vec2(parent->inverse_transform_vector(world)) : Vec2(world);
    c->set_anchored_position(c->anchored_position() + local);
    on_value_changed.invoke(normalized_position());
}

Vec2 ScrollRect::normalized_position() const {
    Bounds view;
    Bounds content;
    if (!bounds(view, content)) {
        return Vec2(0.0f);
    }
    Vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.size()[axis] - view.size()[axis];
        if (hidden <= 0.0f) {
            // Nothing is hidden on this axis, so the ratio below would have no usable divisor; the
            // answer is just one end or the other.
            out[axis] = view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
        } else {
            out[axis] = (view.min[axis] - content.min[axis]) / hidden;
        }
    }
    return out;
}

void ScrollRect::set_normalized_position(Vec2 position) {
    set_normalized_on(0, position.x);
    set_normalized_on(1, position.y);
}

void ScrollRect::set_normalized_on(int axis, float value) {
    Bounds view;
    Bounds content;
    if (!bounds(view, content)) {
        return;
    }
    const float hidden = content.size()[axis] - view.size()[axis];
    // Inverts normalized_position(): with view.min 0, 100 units hidden and a value of 0.5, the
    // content's min belongs at -50.
    const float wanted_min = view.min[axis] - value * hidden;
    Vec2 delta(0.0f);
    delta[axis] = wanted_min - content.min[axis];
    move_content(delta);
}

bool ScrollRect::local_point(Vec2 screen_px, Vec2& point) const {
    const RectTransform* v = viewport();
    return v != nullptr && screen_point_to_local_point(*v, screen_px, point);
}

void ScrollRect::on_begin_drag(const PointerEventData& data) {
    // The whole gesture counts, from the press on: the move that began the drag included.
    if (!is_active_and_enabled() || !local_point(data.press_position, pointer_start_)) {
        return;
    }
    dragging_ = true;
    content_offset_ = Vec2(0.0f);
}

void ScrollRect::on_drag(const PointerEventData& data) {
    Vec2 point;
    if (!dragging_ || !is_active_and_enabled() || !local_point(data.position, point)) {
        return;
    }
    Vec2 wanted = point - pointer_start_;
    if (!horizontal_) {
        wanted.x = 0.0f;
    }
    if (!vertical_) {
        wanted.y = 0.0f;
    }
    Vec2 step = wanted - content_offset_;
    if (movement_type_ == MovementType::Clamped) {
        Bounds view;
        Bounds content;
        if (bounds(view, content)) {
            step += overshoot(view, content, step);
        }
    }
    // Records what was applied after clamping, not what the pointer asked for. If the pointer went
    // 50 but the edge stopped the content at 20, coming back to 40 gives a step of 20 that is
    // clamped to 0; the content moves again only once the pointer is below 20.
    content_offset_ += step;
    move_content(step);
}

void ScrollRect::on_end_drag(const PointerEventData& /*data*/) {
    dragging_ = false;
    if (movement_type_ == MovementType::Elastic) {
        Bounds view;
        Bounds content;
        if (bounds(view, content)) {
            // A zero delta measures the gap as the content stands now, and the whole gap is closed
            // in one move. Content that still covers the view gives zero, which move_content()
            // ignores without an event.
            move_content(overshoot(view, content, Vec2(0.0f)));
        }
    }
}

}  // namespace engine::ui
