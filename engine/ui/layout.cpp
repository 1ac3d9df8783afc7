/*
 * Gathers the sizes that components on an object ask for and turns them into placements of its
 * child rects. A layout group is itself an ILayoutElement, so asking a node for its sizes can
 * recurse through nested groups down to the leaves. Groups read their own current rect, so a
 * parent has to be sized before its children are arranged. Placement ends in LayoutGroup::place,
 * which stores anchors, position and size on the child through set_layout_fields; the transform
 * itself follows when the anchors are next applied.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/game_object.hpp"

namespace engine::ui {

namespace {

int index(Axis axis) {
    return static_cast<int>(axis);
}

// The value of one layout property over the providers of an object: the highest priority
// with a say wins; among equals, the largest. `fallback` when none has a say.
template <class Get>
float layout_property(const GameObject& object, Get get, float fallback) {
    float result = fallback;
    int best = INT_MIN;
    for (const auto& component : object.components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        // A component that is disabled or about to be destroyed is still in the list, so it has to
        // be passed over here or its sizes would go on counting.
        if (element == nullptr || !component->enabled() || component->is_destroy_pending()) {
            continue;
        }
        const float value = get(*element);
        // A negative value abstains before the priority is looked at. With 30 and 50 offered at
        // priority 0 and -1 at priority 1, the result is 50; if the last one offers 20 instead,
        // the result is 20, although it is smaller.
        if (value < 0.0f) {
            continue;
        }
        const int priority = element->layout_priority();
        if (priority > best) {
            best = priority;
            result = value;
        } else if (priority == best && value > result) {
            result = value;
        }
    }
    return result;
}

}  // namespace

LayoutSizes layout_sizes(const RectTransform& node, Axis axis) {
    const GameObject& object = node.game_object();
    LayoutSizes sizes;
    sizes.min = std::max(
        0.0f, layout_property(
                  object, [&](const ILayoutElement& e) { return e.min_size(axis); }, 0.0f));
    // Each property is resolved on its own, so min and preferred may come from different
    // components. Raising preferred to min (80 and 50 give 80 and 80) keeps the interpolation and
    // clamping in the groups in order.
    sizes.preferred = std::max(
        sizes.min,
        layout_property(
            object, [&](const ILayoutElement& e) { return e.preferred_size(axis); }, 0.0f));
    sizes.flexible = layout_property(
        object, [&](const ILayoutElement& e) { return e.flexible_size(axis); }, 0.0f);
    return sizes;
}

bool ignores_layout(const RectTransform& node) {
    for (const LayoutElement* e : node.game_object().get_components<LayoutElement>()) {
        // One enabled element that asks for it is enough, whatever its priority.
        if (e->enabled() && e->ignore_layout()) {
            return true;
        }
    }
    return false;
}

void mark_layout_for_rebuild(RectTransform& node) {
    // Only the groups on this very object run; groups further down the tree are not arranged from
    // here.
    for (LayoutGroup* group : node.game_object().get_components<LayoutGroup>()) {
        if (group->enabled()) {
            group->arrange();
        }
    }
}

// --- LayoutGroup ------------------------------------------------------------------------------

std::vector<RectTransform*> LayoutGroup::layout_children() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        auto* node = as_rect_node(child);
        // The list is built anew on each call and holds borrowed pointers, so it should not be
        // kept across changes to the hierarchy. Sizes and placement both start from it, which
        // makes them agree on who takes part.
        if (node != nullptr && node->game_object().active_self() && !node->is_destroy_pending() &&
            !ignores_layout(*node)) {
            out.push_back(node);
        }
    }
    return out;
}

float LayoutGroup::start_offset(Axis axis, float required_space) const {
    const bool horizontal = axis == Axis::Horizontal;
    const RectTransform* own = node();
    const float available = own != nullptr ? own->rect().size()[index(axis)] : 0.0f;
    const float required =
        required_space + (horizontal ? padding_.horizontal() : padding_.vertical());
    const float alignment = horizontal ? horizontal_fraction(child_alignment_)
                                       : vertical_fraction_from_top(child_alignment_);
    // The padding counts as required space, and the rest is split by the alignment fraction. With
    // 200 available, 10 of padding on each side, content of 100 and a fraction of 0.5, the start
    // is 10 + (200 - 120) * 0.5 = 50. When the content is too large the rest is negative, so any
    // fraction above 0 moves the start back past the padding.
    return (horizontal ? padding_.left : padding_.top) + (available - required) * alignment;
}

void LayoutGroup::place(RectTransform& child, Axis axis, float position, float size) {
    // Inset `position` from the parent's left (horizontal) or top (vertical) edge.
    const int a = index(axis);
    const bool from_top = axis == Axis::Vertical;
    // All four fields are read and written back together, but only the component along `axis`
    // changes, so placing one axis leaves the other as it was.
    Vec2 anchor_min = child.anchor_min();
    Vec2 anchor_max = child.anchor_max();
    Vec2 anchored = child.anchored_position();
    Vec2 size_delta = child.size_delta();
    const float pivot = child.pivot()[a];
    // With both anchors on the same edge the parent's size drops out, and size_delta is the size
    // itself.
    anchor_min[a] = anchor_max[a] = from_top ? 1.0f : 0.0f;
    size_delta[a] = size;
    // The anchored position locates the pivot, and y grows upwards, so distances from the top are
    // negative. Position 10, size 40 and pivot 0.5 give -30 from the top and +30 from the left.
    anchored[a] = from_top ? -position - size * (1.0f - pivot) : position + size * pivot;
    child.set_layout_fields(anchor_min, anchor_max, anchored, size_delta);
}

void LayoutGroup::place(RectTransform& child, Axis axis, float position) {
    // The current size is made explicit, since moving both anchors to one edge would otherwise
    // change the size of a child that was stretched between its anchors.
    place(child, axis, position, child.rect().size()[index(axis)]);
}

// --- HorizontalOrVerticalLayoutGroup ----------------------------------------------------------

LayoutSizes HorizontalOrVerticalLayoutGroup::child_sizes(const RectTransform& child,
                                                         Axis axis) const {
    const int a = index(axis);
    LayoutSizes sizes;
    if (control_[a]) {
        sizes = layout_sizes(child, axis);
    } else {
        const float size = child.rect().size()[a];
        // Min equal to preferred means that an uncontrolled child is never squeezed: interpolating
        // between the two always gives its present size.
        sizes = {size, size, 0.0f};
    }
    // This applies to uncontrolled children too. They do not grow, but the slot reserved for them
    // does, and they are aligned inside it.
    if (expand_[a]) {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::totals(Axis axis) const {
    const float padding = axis == Axis::Horizontal ? padding_.horizontal() : padding_.vertical();
    // True when `axis` runs across the direction of stacking, such as the widths in a vertical
    // group.
    const bool across = vertical_ != (axis == Axis::Vertical);
    const auto children = layout_children();
    LayoutSizes total{padding, padding, 0.0f};
    for (const RectTransform* child : children) {
        const LayoutSizes s = child_sizes(*child, axis);
        // Across the stack the largest child decides; along it the children add up. A group
        // without children reports just its padding.
        if (across) {
            total.min = std::max(total.min, s.min + padding);
            total.preferred = std::max(total.preferred, s.preferred + padding);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing_;
            total.preferred += s.preferred + spacing_;
            total.flexible += s.flexible;
        }
    }
    // Each child added one spacing, but there are gaps only between children. Three children of 50
    // with spacing 10 and padding 20 come to 20 + 180 - 10 = 190.
    if (!across && !children.empty()) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::arrange() {
    // Widths first: the heights of wrapped text depend on them.
    arrange_along(Axis::Horizontal);
    arrange_along(Axis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::arrange_along(Axis axis) {
    const RectTransform* own = node();
    if (own == nullptr) {
        return;
    }
    const int a = index(axis);
    const bool horizontal = axis == Axis::Horizontal;
    const float size = own->rect().size()[a];
    const float padding = horizontal ? padding_.horizontal() : padding_.vertical();
    const float alignment = horizontal ? horizontal_fraction(child_alignment_)
                                       : vertical_fraction_from_top(child_alignment_);
    const bool across = vertical_ != (axis == Axis::Vertical);
    auto children = layout_children();
    // Only the local list is turned round; the sibling order in the hierarchy stays as it is.
    if (reverse_) {
        std::reverse(children.begin(), children.end());
    }
    const float inner = size - padding;

    if (across) {
        for (RectTransform* child : children) {
            const LayoutSizes s = child_sizes(*child, axis);
            // For a rect of 100 with padding 20, inner is 80. A child with min 20 and preferred 50
            // gets 50, or 80 if it is flexible; an inflexible one with min 90 and preferred 120
            // gets 90 and runs over the padding.
            const float space = std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = start_offset(axis, space);
            if (control_[a]) {
                place(*child, axis, start, space);
            } else {
                const float offset = (space - child->rect().size()[a]) * alignment;
                place(*child, axis, start + offset);
            }
        }
        return;
    }

    const LayoutSizes total = totals(axis);
    float position = horizontal ? padding_.left : padding_.top;
    float flexible_share = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // Without flexible children the whole block is shifted by the alignment. start_offset adds
        // the padding itself, so it is taken out of the total first.
        if (total.flexible == 0.0f) {
            position = start_offset(axis, total.preferred - padding);
        } else if (total.flexible > 0.0f) {
            // A surplus of 100 over flexible sizes of 1 and 3 gives a share of 25, so the children
            // grow by 25 and 75 and use up the room, leaving nothing to align.
            flexible_share = surplus / total.flexible;
        }
    }
    // Between min and preferred sizes when there is not room for the preferred ones.
    float min_to_preferred = 0.0f;
    // Equal totals would divide by zero, and the factor does not matter then. With min 100,
    // preferred 200 and size 150 the factor is 0.5, so a child between 20 and 60 gets 40. Below
    // the total min it stays at 0 and the children overflow.
    if (total.min != total.preferred) {
        min_to_preferred =
            std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        const LayoutSizes s = child_sizes(*child, axis);
        float child_size = s.min + (s.preferred - s.min) * min_to_preferred;
        child_size += s.flexible * flexible_share;
        if (control_[a]) {
            place(*child, axis, position, child_size);
        } else {
            // The child is aligned within its slot: 40 wide in a slot of 100 with a fraction of
            // 0.5, it moves by 30.
            const float offset = (child_size - child->rect().size()[a]) * alignment;
            place(*child, axis, position + offset);
        }
        // The step is the slot's size, not the child's, so an uncontrolled child smaller than its
        // slot does not pull the next one closer.
        position += child_size + spacing_;
    }
}

// --- GridLayoutGroup --------------------------------------------------------------------------

float GridLayoutGroup::min_size(Axis axis) const {
    // Cells have a fixed size, so the grid has no smaller form to offer.
    return preferred_size(axis);
}

float GridLayoutGroup::preferred_size(Axis axis) const {
    const int n = static_cast<int>(layout_children().size());
    const auto ceil_div = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 0; };
    if (axis == Axis::Horizontal) {
        int columns = 0;
        switch (constraint_) {
            case Constraint::FixedColumnCount:
                columns = constraint_count_;
                break;
            case Constraint::FixedRowCount:
                columns = ceil_div(n, constraint_count_);
                break;
            case Constraint::Flexible:
                // Aims at a roughly square grid without looking at the current width: 10 children
                // ask for 4 columns.
                columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
                break;
        }
        // Each column brings one gap and the last is taken off: 3 columns of 100 with gaps of 10
        // and padding 20 give 20 + 330 - 10 = 340.
        return padding_.horizontal() + (cell_size_.x + spacing_.x) * static_cast<float>(columns) -
               spacing_.x;
    }
    int rows = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            rows = ceil_div(n, constraint_count_);
            break;
        case Constraint::FixedRowCount:
            rows = constraint_count_;
            break;
        case Constraint::Flexible: {
            // The height depends on the width the grid has now, so the width must be settled
            // before this is asked.
            const RectTransform* own = node();
            const float width = own != nullptr ? own->rect().width : 0.0f;
            const int columns = std::max(
                1,
                static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                            (cell_size_.x + spacing_.x))));
            rows = ceil_div(n, columns);
            break;
        }
    }
    return padding_.vertical() + (cell_size_.y + spacing_.y) * static_cast<float>(rows) -
           spacing_.y;
}

void GridLayoutGroup::arrange() {
    const RectTransform* own = node();
    const auto children = layout_children();
    // The clamps below need an upper bound of at least 1, which an empty grid could not give.
    if (own == nullptr || children.empty()) {
        return;
    }
    const int n = static_cast<int>(children.size());
    const Rect r = own->rect();
    const auto ceil_div = [](int a, int b) { return (a + b - 1) / b; };
    const auto fitting = [](float space, float cell, float gap) {
        if (cell + gap <= 0.0f) {
            return INT_MAX;
        }
        // One gap is added because the last cell needs none after it: 320 holds three cells of 100
        // with gaps of 10. The small tolerance keeps rounding from losing a cell that fits
        // exactly.
        return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };

    int columns = 1;
    int rows = 1;
    switch (constraint_) {
        // set_constraint_count keeps the count at 1 or more, so these divisions are defined. Five
        // children in 2 fixed columns need 3 rows.
        case Constraint::FixedColumnCount:
            columns = constraint_count_;
            rows = n > columns ? ceil_div(n, columns) : 1;
            break;
        case Constraint::FixedRowCount:
            rows = constraint_count_;
            columns = n > rows ? ceil_div(n, rows) : 1;
            break;
        case Constraint::Flexible:
            columns = fitting(r.width - padding_.horizontal(), cell_size_.x, spacing_.x);
            rows = fitting(r.height - padding_.vertical(), cell_size_.y, spacing_.y);
            break;
    }
    const bool rows_first = start_axis_ == Axis::Horizontal;
    const int per_line = std::max(1, rows_first ? columns : rows);
    int used_columns;
    int used_rows;
    if (rows_first) {
        // Alignment and mirroring work on the cells in use, not on all that would fit: 3 children
        // where 5 columns fit use 3 columns and 1 row.
        used_columns = std::clamp(columns, 1, n);
        used_rows = std::clamp(rows, 1, ceil_div(n, per_line));
    } else {
        used_rows = std::clamp(rows, 1, n);
        used_columns = std::clamp(columns, 1, ceil_div(n, per_line));
    }
    const float required_x = static_cast<float>(used_columns) * cell_size_.x +
                             static_cast<float>(used_columns - 1) * spacing_.x;
    const float required_y = static_cast<float>(used_rows) * cell_size_.y +
                             static_cast<float>(used_rows - 1) * spacing_.y;
    const float start_x = start_offset(Axis::Horizontal, required_x);
    const float start_y = start_offset(Axis::Vertical, required_y);
    const bool from_right =
        start_corner_ == Corner::UpperRight || start_corner_ == Corner::LowerRight;
    const bool from_bottom =
        start_corner_ == Corner::LowerLeft || start_corner_ == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // With 3 per line along rows, child 3 lands at x 0, y 1. Starting from the right with 3
        // used columns, its x becomes 2.
        int x = rows_first ? i % per_line : i / per_line;
        int y = rows_first ? i / per_line : i % per_line;
        if (from_right) {
            x = used_columns - 1 - x;
        }
        if (from_bottom) {
            y = used_rows - 1 - y;
        }
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        // The cell size is imposed on each child; its own layout sizes are not consulted.
        place(child, Axis::Horizontal,
              start_x + (cell_size_.x + spacing_.x) * static_cast<float>(x), cell_size_.x);
        place(child, Axis::Vertical, start_y + (cell_size_.y + spacing_.y) * static_cast<float>(y),
              cell_size_.y);
    }
}

// --- ContentSizeFitter ------------------------------------------------------------------------

void ContentSizeFitter::fit() {
    RectTransform* own = rect_transform_of(game_object());
    if (own == nullptr) {
        return;
    }
    // Horizontal goes first because the new width is stored at once, and a height that depends on
    // it, as in a flexible grid, is then computed from the fitted width.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const Fit fit = fit_[index(axis)];
        if (fit == Fit::Unconstrained) {
            continue;
        }
        const LayoutSizes sizes = layout_sizes(*own, axis);
        own->set_size_with_current_anchors(axis, fit == Fit::MinSize ? sizes.min : sizes.preferred);
    }
}

}  // namespace engine::ui
