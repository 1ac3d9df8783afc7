#pragma once

#include <vector>

#include "engine/scene/change_serial.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

// The layout sizes of a node along an axis, from the ILayoutElement providers on its object.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};
LayoutSizes layout_sizes(const RectTransform& node, Axis axis);
// True when a LayoutElement on the node asks layout groups to leave it alone.
bool ignores_layout(const RectTransform& node);
// Arranges the node's enabled layout groups at once. The UI system lays every group out each
// frame anyway; this is for a change that must show before then (a text turned right-to-left).
void mark_layout_for_rebuild(RectTransform& node);

// Overrides the sizes the rest of the object would give (priority 1). -1 leaves a value to
// the others.
class LayoutElement : public ComponentBase<LayoutElement>, public ILayoutElement {
  public:
    bool part_of_view() const override { return true; }
    bool ignore_layout() const { return ignore_layout_; }
    void set_ignore_layout(bool value) { ChangeSerial::assign(ignore_layout_, value); }
    void set_min_size(Axis axis, float size) { ChangeSerial::assign(min_[index(axis)], size); }
    void set_preferred_size(Axis axis, float size) {
        ChangeSerial::assign(preferred_[index(axis)], size);
    }
    void set_flexible_size(Axis axis, float size) {
        ChangeSerial::assign(flexible_[index(axis)], size);
    }
    void set_layout_priority(int priority) { ChangeSerial::assign(priority_, priority); }

    float min_size(Axis axis) const override { return min_[index(axis)]; }
    float preferred_size(Axis axis) const override { return preferred_[index(axis)]; }
    float flexible_size(Axis axis) const override { return flexible_[index(axis)]; }
    int layout_priority() const override { return priority_; }

  private:
    static int index(Axis axis) { return static_cast<int>(axis); }
    bool ignore_layout_ = false;
    float min_[2] = {-1.0f, -1.0f};
    float preferred_[2] = {-1.0f, -1.0f};
    float flexible_[2] = {-1.0f, -1.0f};
    int priority_ = 1;
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const Padding&) const = default;
};

// Places the rect children of its object (active ones, not ignoring layout, in sibling
// order). The UI system runs it each frame, top down, before laying out the children's own
// subtrees. Arranged children get their anchors set to the parent's top-left corner.
class LayoutGroup : public ComponentKind<LayoutGroup>, public ILayoutElement {
  public:
    bool part_of_view() const override { return true; }
    const Padding& padding() const { return padding_; }
    void set_padding(const Padding& padding) { ChangeSerial::assign(padding_, padding); }
    Alignment child_alignment() const { return child_alignment_; }
    void set_child_alignment(Alignment alignment) {
        ChangeSerial::assign(child_alignment_, alignment);
    }

    // Places the children in the object's current rect.
    virtual void arrange() = 0;

    std::vector<RectTransform*> layout_children() const;

  protected:
    RectTransform* node() const { return rect_transform_of(game_object()); }
    // The inset from the left (axis 0) or top (axis 1) edge at which content of
    // `required_space` (padding excluded) starts, given the alignment.
    float start_offset(Axis axis, float required_space) const;
    static void place(RectTransform& child, Axis axis, float position, float size);
    static void place(RectTransform& child, Axis axis, float position);

    Padding padding_;
    Alignment child_alignment_ = Alignment::UpperLeft;
};

// Children in a row (horizontal) or a column (vertical), spacing apart. Sizes along each axis:
// with control of the child size, the children are sized from their layout sizes (min,
// preferred, then a share of the space left in proportion to their flexible sizes; force
// expand makes every flexible size at least 1); without it, they keep their size and only
// move. Across the row, a controlled child fills the inner height if flexible, else takes its
// preferred height; children are aligned by child_alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void set_spacing(float spacing) { ChangeSerial::assign(spacing_, spacing); }
    bool child_control_width() const { return control_[0]; }
    void set_child_control_width(bool value) { ChangeSerial::assign(control_[0], value); }
    bool child_control_height() const { return control_[1]; }
    void set_child_control_height(bool value) { ChangeSerial::assign(control_[1], value); }
    bool child_force_expand_width() const { return expand_[0]; }
    void set_child_force_expand_width(bool value) { ChangeSerial::assign(expand_[0], value); }
    bool child_force_expand_height() const { return expand_[1]; }
    void set_child_force_expand_height(bool value) { ChangeSerial::assign(expand_[1], value); }
    bool reverse_arrangement() const { return reverse_; }
    void set_reverse_arrangement(bool value) { ChangeSerial::assign(reverse_, value); }

    void arrange() override;
    float min_size(Axis axis) const override { return totals(axis).min; }
    float preferred_size(Axis axis) const override { return totals(axis).preferred; }
    float flexible_size(Axis axis) const override { return totals(axis).flexible; }

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    LayoutSizes child_sizes(const RectTransform& child, Axis axis) const;
    LayoutSizes totals(Axis axis) const;
    void arrange_along(Axis axis);

    bool vertical_;
    float spacing_ = 0.0f;
    bool control_[2] = {true, true};
    bool expand_[2] = {true, true};
    bool reverse_ = false;
};

class HorizontalLayoutGroup
    : public ComponentBase<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    HorizontalLayoutGroup() : ComponentBase(false) {}
};

class VerticalLayoutGroup
    : public ComponentBase<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    VerticalLayoutGroup() : ComponentBase(true) {}
};

// Children in a grid of equal cells, filled from the start corner along the start axis.
class GridLayoutGroup : public ComponentBase<GridLayoutGroup, LayoutGroup> {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cell_size() const { return cell_size_; }
    void set_cell_size(Vec2 size) { ChangeSerial::assign(cell_size_, size); }
    Vec2 spacing() const { return spacing_; }
    void set_spacing(Vec2 spacing) { ChangeSerial::assign(spacing_, spacing); }
    Corner start_corner() const { return start_corner_; }
    void set_start_corner(Corner corner) { ChangeSerial::assign(start_corner_, corner); }
    Axis start_axis() const { return start_axis_; }
    void set_start_axis(Axis axis) { ChangeSerial::assign(start_axis_, axis); }
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint constraint) { ChangeSerial::assign(constraint_, constraint); }
    int constraint_count() const { return constraint_count_; }
    void set_constraint_count(int count) {
        ChangeSerial::assign(constraint_count_, count < 1 ? 1 : count);
    }

    void arrange() override;
    float min_size(Axis axis) const override;
    float preferred_size(Axis axis) const override;

  private:
    Vec2 cell_size_{100.0f, 100.0f};
    Vec2 spacing_{0.0f, 0.0f};
    Corner start_corner_ = Corner::UpperLeft;
    Axis start_axis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraint_count_ = 2;
};

// Sizes its own rect to its layout sizes (those of a layout group or text on the object).
class ContentSizeFitter : public ComponentBase<ContentSizeFitter> {
  public:
    bool part_of_view() const override { return true; }
    enum class Fit { Unconstrained, MinSize, PreferredSize };

    Fit horizontal_fit() const { return fit_[0]; }
    void set_horizontal_fit(Fit fit) { ChangeSerial::assign(fit_[0], fit); }
    Fit vertical_fit() const { return fit_[1]; }
    void set_vertical_fit(Fit fit) { ChangeSerial::assign(fit_[1], fit); }

    // Applies the fit; the UI system calls it before laying out the children.
    void fit();

  private:
    Fit fit_[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

}  // namespace engine::ui
