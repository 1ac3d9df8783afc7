#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/transform.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

class Canvas;

// The node of a UI object: a rectangle placed relative to its parent's rectangle.
//
// Anchors (0..1 of the parent rect, a corner each) say which part of the parent the rect
// follows; with both anchors at one point the rect has a fixed size (size_delta) and sits at
// anchored_position from that point; with anchors apart it stretches, size_delta being what it
// is larger than the anchor box. The pivot (0..1 of the rect) is the point that
// anchored_position places, and the origin of rect().
//
// The node's local_position follows the anchors: every setter here recomputes it (and that
// of the rect children below, whose parent rect may have changed), and the UI system
// recomputes the whole tree under each canvas every frame, so that a change of screen size
// or of a parent's size reaches every node. Code that moves the node by its plain Transform
// (set_local_position, set_position, a tween of the position) is followed: the next
// recomputation takes the moved position as the new anchored_position, keeping z.
//
// The rect of the root of a screen-space canvas is the canvas: the screen divided by the
// canvas's scale factor, placed and scaled so that world units below it are screen pixels.
class RectTransform : public ComponentBase<RectTransform, Transform> {
  public:
    RectTransform() { mark_rect_node(); }
    RectTransform(const RectTransform& other) = default;
    bool part_of_view() const override { return true; }

    const Vec2& anchor_min() const { return anchor_min_; }
    void set_anchor_min(Vec2 anchor);
    const Vec2& anchor_max() const { return anchor_max_; }
    void set_anchor_max(Vec2 anchor);
    void set_anchors(Vec2 min, Vec2 max);
    const Vec2& pivot() const { return pivot_; }
    void set_pivot(Vec2 pivot);
    // The pivot's offset from the anchor reference point.
    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 position);
    const Vec2& size_delta() const { return size_delta_; }
    void set_size_delta(Vec2 size);
    // The lower-left corner's offset from the lower-left anchor, and the upper-right corner's
    // from the upper-right anchor. Setting one keeps the other corner where it is.
    Vec2 offset_min() const;
    void set_offset_min(Vec2 offset);
    Vec2 offset_max() const;
    void set_offset_max(Vec2 offset);
    // Anchors at the parent's corners with no offsets: the rect fills its parent.
    void stretch_to_parent();

    // The rect in the node's own space, around the pivot.
    Rect rect() const;
    // The same under a parent rect already known (the parent's rect()).
    Rect rect_within(const Rect& parent) const;
    // The parent's rect, in the parent's space; zero for a node without a rect parent.
    Rect parent_rect() const;
    // The corners in the node's space and in world space: bottom-left, top-left, top-right,
    // bottom-right. Under a screen-space overlay canvas, world units are screen pixels.
    std::array<Vec3, 4> local_corners() const;
    std::array<Vec3, 4> world_corners() const;
    // The world corners of `r`, a rect in the node's space, under the node's local-to-world
    // matrix (its rect() and local_to_world_matrix(), known already).
    static std::array<Vec3, 4> world_corners_of(const Rect& r, const Mat4& local_to_world);
    // The smallest world-space rectangle (x, y) holding the four world corners.
    Rect world_rect() const;

    // Sizes the rect along an axis to `size`, keeping the anchors.
    void set_size_with_current_anchors(Axis axis, float size);
    // Anchors the rect along the edge's axis to that edge of the parent, `inset` in from it,
    // `size` long.
    void set_inset_and_size_from_parent_edge(Edge edge, float inset, float size);

    // The canvas that sets this rect: the object's own canvas if it is a root screen-space one.
    Canvas* driving_canvas() const;

    // Recomputes local_position from the anchors, for this node and every rect node below.
    void refresh();

    // --- used by the layout pass -------------------------------------------------------------
    // Recomputes this node's local position against a parent rect already known.
    void apply_anchors(const Rect& parent);
    // The same, working out the parent rect.
    void apply_anchors();
    // Sets the fields directly, with no recomputation below: the layout pass walks on down.
    void set_layout_fields(Vec2 anchor_min, Vec2 anchor_max, Vec2 anchored_position,
                           Vec2 size_delta);

    void awake() override { apply_anchors(); }

    // While the UI system records the draw list, rect() answers with the rect its layout pass
    // found instead of working it out up the parent chain. A change of any node's rect fields
    // ends that at once, for every node; so does the UI system when it is done.
    void note_laid_out(const Rect& rect);
    static void forget_laid_out() { rect_epoch_ = ++last_epoch_; }
    // The rects noted now, to be taken up again by recall_laid_out while nothing has changed
    // since (the UI system knows).
    static std::uint64_t laid_out_epoch() { return rect_epoch_; }
    static void recall_laid_out(std::uint64_t epoch) { rect_epoch_ = epoch; }

  private:
    // A copy starts with nothing noted.
    struct LaidOut {
        LaidOut() = default;
        LaidOut(const LaidOut& /*other*/) {}
        LaidOut& operator=(const LaidOut& /*other*/) { return *this; }
        std::uint64_t epoch = 0;
        Rect rect{};
    };

    // Runs an edit of the fields: takes any outside move first, recomputes after.
    template <class F>
    void edit(F&& change);
    void refresh_children();
    // The anchors, pivot or size delta changed: the rects the layout noted no longer hold, and
    // the UI must be laid out again.
    void rect_changed();
    Rect rect_in(const Rect& parent) const;
    // Takes a position set through the plain Transform as the anchored position.
    void adopt_outside_move(const Rect& parent);
    Vec2 anchor_reference(const Rect& parent) const;
    void drive_by_canvas(const Canvas& canvas);

    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_position_{0.0f, 0.0f};
    Vec2 size_delta_{100.0f, 100.0f};
    // The local position this class last wrote; a different one was set from outside.
    Vec3 written_position_{0.0f};
    LaidOut laid_out_;
    static inline std::uint64_t rect_epoch_ = 1;
    // Every epoch handed out so far; a new one is never one noted before.
    static inline std::uint64_t last_epoch_ = 1;
};

// The rect node of a component's object, or none if its node is a plain Transform.
RectTransform* rect_transform_of(const GameObject& object);
// The node as a rect node, or none.
inline RectTransform* as_rect_node(Transform* node) {
    return node != nullptr && node->is_rect_node() ? static_cast<RectTransform*>(node) : nullptr;
}
inline const RectTransform* as_rect_node(const Transform* node) {
    return as_rect_node(const_cast<Transform*>(node));
}

}  // namespace engine::ui
