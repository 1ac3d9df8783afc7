/*
 * Checks the rects that the row, column and grid layout groups give their children, and how a
 * fitter sizes a list to its content. A test builds a small tree under the canvas, sets the
 * group's options and runs step(), in which the layout is done; a later change needs another
 * step() before rects are read again. Rects have their origin at the lower left with y up, whereas
 * the groups fill from the top by default, so expected y values are counted down from the parent's
 * height.
 */
#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

class UiLayout : public UiFixture {
  protected:
    UiLayout() : canvas(make_canvas()) {}

    // Starts at the parent's lower-left corner; only the size matters, since the group then moves
    // the child and may resize it too.
    RectTransform& child(const std::string& name, RectTransform& parent, Vec2 size) {
        return make_rect(name, parent, {0, 0, size.x, size.y});
    }
    static void expect_rect(const RectTransform& node, Rect expected) {
        const Rect r = node.world_rect();
        // Names the node in a failure message, since the checks below report a line in this helper
        // and not the caller's.
        SCOPED_TRACE(node.game_object().name());
        EXPECT_NEAR(r.x, expected.x, 1e-3f);
        EXPECT_NEAR(r.y, expected.y, 1e-3f);
        EXPECT_NEAR(r.width, expected.width, 1e-3f);
        EXPECT_NEAR(r.height, expected.height, 1e-3f);
    }

    Canvas& canvas;
};

TEST_F(UiLayout, HorizontalGroupPlacesChildrenInARow) {
    RectTransform& row = make_rect("Row", *canvas.rect_transform(), {0, 0, 500, 100});
    auto& group = row.game_object().add_component<HorizontalLayoutGroup>();
    group.set_padding({5, 0, 10, 0});
    group.set_spacing(10);
    // With control and expansion both off, the children keep their own sizes and are only placed.
    group.set_child_control_width(false);
    group.set_child_control_height(false);
    group.set_child_force_expand_width(false);
    group.set_child_force_expand_height(false);
    RectTransform& a = child("A", row, {100, 50});
    RectTransform& b = child("B", row, {50, 50});
    RectTransform& c = child("C", row, {80, 30});
    step();
    // From the top-left, padding 5 in and 10 down, 10 apart.
    expect_rect(a, {5, 40, 100, 50});
    // x is 5 + 100 + 10 = 115, and C follows at 115 + 50 + 10 = 175. y is 100 - 10 - 50 = 40, and
    // 60 for C, which is only 30 high.
    expect_rect(b, {115, 40, 50, 50});
    expect_rect(c, {175, 60, 80, 30});

    // Centred: the 250 px of the row in the 495 px after the left padding; each child in the
    // middle of the 90 px below the top padding.
    group.set_child_alignment(Alignment::MiddleCenter);
    step();
    // x is 5 + (495 - 250) / 2 = 127.5 and y is (90 - 50) / 2 = 20. C starts 170 further right,
    // after A, B and two gaps.
    expect_rect(a, {127.5f, 20, 100, 50});
    expect_rect(c, {297.5f, 30, 80, 30});

    // An ignored child keeps its place and takes none; an inactive one takes none either.
    world.find("B")->add_component<LayoutElement>().set_ignore_layout(true);
    world.find("A")->set_active(false);
    step();
    // B stays at 127.5 + 110 = 237.5 from the step before, while C is centred as if it were alone.
    expect_rect(b, {237.5f, 20, 50, 50});
    expect_rect(c, {5 + (495 - 80) * 0.5f, 30, 80, 30});
}

TEST_F(UiLayout, ControlledChildrenShareTheSpaceByFlexibleSize) {
    RectTransform& row = make_rect("Row", *canvas.rect_transform(), {0, 0, 500, 100});
    auto& group = row.game_object().add_component<HorizontalLayoutGroup>();
    group.set_padding({5, 0, 0, 0});
    group.set_spacing(10);
    RectTransform& a = child("A", row, {1, 1});
    RectTransform& b = child("B", row, {1, 1});
    // The 1 x 1 sizes do not count, as the group controls its children by default. C has no
    // LayoutElement, so its preferred width is 0.
    RectTransform& c = child("C", row, {1, 1});
    a.game_object().add_component<LayoutElement>().set_preferred_size(Axis::Horizontal, 100);
    b.game_object().add_component<LayoutElement>().set_preferred_size(Axis::Horizontal, 50);
    step();
    // Preferred 5 + 100 + 50 + 0 + 20 = 175; the 325 left go a third to each child.
    const float share = 325.0f / 3.0f;
    expect_rect(a, {5, 0, 100 + share, 100});
    expect_rect(b, {5 + 100 + share + 10, 0, 50 + share, 100});
    expect_rect(c, {500 - share, 0, share, 100});

    // Without force expand only flexible children grow.
    group.set_child_force_expand_width(false);
    world.find("C")->add_component<LayoutElement>().set_flexible_size(Axis::Horizontal, 1);
    step();
    expect_rect(a, {5, 0, 100, 100});
    expect_rect(b, {115, 0, 50, 100});
    // C, the only flexible child, gets all 325 spare px. It starts at 5 + 100 + 10 + 50 + 10 = 175
    // and ends at the row's edge, 500.
    expect_rect(c, {175, 0, 325, 100});
}

TEST_F(UiLayout, VerticalGroupWithFitterGrowsWithItsChildren) {
    RectTransform& list = make_rect("List", *canvas.rect_transform(), {0, 0, 300, 10});
    // Anchored at the top of the screen, growing downwards.
    list.set_anchors({0, 1}, {0, 1});
    // With the pivot on the top edge, a change of height moves only the bottom edge, so the rows
    // already there stay in place.
    list.set_pivot({0, 1});
    list.set_anchored_position({0, 0});
    auto& group = list.game_object().add_component<VerticalLayoutGroup>();
    group.set_padding({0, 0, 10, 10});
    group.set_spacing(5);
    group.set_child_force_expand_height(false);
    list.game_object().add_component<ContentSizeFitter>().set_vertical_fit(
        ContentSizeFitter::Fit::PreferredSize);
    // The return type is spelled out because a lambda would otherwise deduce a plain RectTransform
    // and return it by value, not the node in the tree.
    auto add_row = [&](const std::string& name) -> RectTransform& {
        RectTransform& row = child(name, list, {10, 10});
        row.game_object().add_component<LayoutElement>().set_preferred_size(Axis::Vertical, 40);
        return row;
    };
    RectTransform& first = add_row("Row1");
    add_row("Row2");
    RectTransform& third = add_row("Row3");
    step();
    EXPECT_FLOAT_EQ(list.rect().height, 10 + 40 * 3 + 5 * 2 + 10);
    expect_rect(first, {0, 1920 - 10 - 40, 300, 40});
    // The canvas is 1920 high. Below the 10 of padding, two rows with their gaps take 2 * (40 + 5)
    // = 90.
    expect_rect(third, {0, 1920 - 10 - 90 - 40, 300, 40});

    add_row("Row4");
    // One step must both place the new row and refit the list: 10 + 160 + 15 + 10 = 195, the same
    // figure that layout_sizes() gives.
    step();
    EXPECT_FLOAT_EQ(list.rect().height, 10 + 40 * 4 + 5 * 3 + 10);
    EXPECT_FLOAT_EQ(layout_sizes(list, Axis::Vertical).preferred, 195);
}

TEST_F(UiLayout, GridFillsRowsFromTheStartCorner) {
    RectTransform& grid_node = make_rect("Grid", *canvas.rect_transform(), {0, 0, 400, 400});
    auto& grid = grid_node.game_object().add_component<GridLayoutGroup>();
    grid.set_cell_size({100, 50});
    grid.set_spacing({10, 10});
    grid.set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.set_constraint_count(3);
    std::vector<RectTransform*> cells;
    // Five cells in three columns leave the second row partly filled.
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&child("Cell" + std::to_string(i), grid_node, {1, 1}));
    }
    step();
    expect_rect(*cells[0], {0, 350, 100, 50});
    expect_rect(*cells[2], {220, 350, 100, 50});
    // Index 4 is the second cell of the second row: x is 100 + 10 = 110, y is 400 - 50 - 60 = 290.
    expect_rect(*cells[4], {110, 290, 100, 50});

    // The 320 x 110 block centred in the rect.
    grid.set_child_alignment(Alignment::MiddleCenter);
    step();
    // The block starts at x (400 - 320) / 2 = 40 and y (400 - 110) / 2 = 145. The first row is the
    // upper one, 60 higher, at 205.
    expect_rect(*cells[0], {40, 205, 100, 50});
    expect_rect(*cells[3], {40, 145, 100, 50});

    // Filled upwards from the lower-right, columns first.
    grid.set_child_alignment(Alignment::LowerRight);
    grid.set_start_corner(GridLayoutGroup::Corner::LowerRight);
    grid.set_start_axis(Axis::Vertical);
    grid.set_constraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid.set_constraint_count(2);
    step();
    // Two rows, filled column by column: cells 0 and 1 stack up at x 300, cell 2 begins the next
    // column 110 to the left, and cell 4 the third, at 300 - 220 = 80.
    expect_rect(*cells[0], {300, 0, 100, 50});
    expect_rect(*cells[1], {300, 60, 100, 50});
    expect_rect(*cells[2], {190, 0, 100, 50});
    expect_rect(*cells[4], {80, 0, 100, 50});
}

}  // namespace
}  // namespace engine::ui::testing
