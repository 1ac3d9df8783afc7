#pragma once

#include "engine/ui/event_data.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

// Scrolls a content rect inside a viewport (its own rect unless set) by dragging. The content
// follows the pointer along the enabled axes; Clamped keeps it covering the viewport while
// dragging, Elastic lets it go past and puts it back when the drag ends, Unrestricted leaves it
// where it is dragged. No inertia: the content stops with the pointer.
//
// The normalized position is 0..1 per axis: 0 shows the left / bottom end of the content, 1
// the right / top end.
class ScrollRect : public ComponentBase<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UiEvent<Vec2> on_value_changed;

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const;
    void set_viewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool value) { vertical_ = value; }
    MovementType movement_type() const { return movement_type_; }
    void set_movement_type(MovementType type) { movement_type_ = type; }

    Vec2 normalized_position() const;
    void set_normalized_position(Vec2 position);
    float horizontal_normalized_position() const { return normalized_position().x; }
    void set_horizontal_normalized_position(float value) { set_normalized_on(0, value); }
    float vertical_normalized_position() const { return normalized_position().y; }
    void set_vertical_normalized_position(float value) { set_normalized_on(1, value); }
    bool dragging() const { return dragging_; }

    void on_initialize_potential_drag(const PointerEventData& /*data*/) override {}
    void on_begin_drag(const PointerEventData& data) override;
    void on_drag(const PointerEventData& data) override;
    void on_end_drag(const PointerEventData& data) override;

    void visit_refs(RefVisitor& visitor) override;

  private:
    struct Bounds {
        Vec2 min{0.0f};
        Vec2 max{0.0f};
        Vec2 size() const { return max - min; }
    };
    // Viewport and content bounds in the viewport's space.
    bool bounds(Bounds& view, Bounds& content) const;
    // How far the content, moved by `delta`, would have to move back to cover the view.
    Vec2 overshoot(const Bounds& view, const Bounds& content, Vec2 delta) const;
    // Moves the content by `delta` in viewport units.
    void move_content(Vec2 delta);
    void set_normalized_on(int axis, float value);
    bool local_point(Vec2 screen_px, Vec2& point) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_type_ = MovementType::Elastic;
    bool dragging_ = false;
    Vec2 pointer_start_{0.0f};   // in viewport space
    Vec2 content_start_{0.0f};   // content anchored position at the drag start
    Vec2 content_offset_{0.0f};  // viewport-space movement applied so far this drag
};

}  // namespace engine::ui
