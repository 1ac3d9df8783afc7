/*
 * Checks where a RectTransform ends up from its anchors, pivot, size delta and anchored position,
 * and that its other setters work on those same values. The first test compares a table of cases
 * with the local position and rect under one fixed parent. The others build nodes under a parent
 * or canvas and read back world rects, offsets or positions. Where the screen or the canvas scale
 * changes, a step() has to run before the new values are read. An instantiated copy and freshly
 * set nodes are read with no step at all.
 */
#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

using UiRectTransform = UiFixture;

// Compares within 0.001 on each axis, so rounding in the anchor arithmetic does not fail a test.
// The text in what tells which of several checks in one test went wrong.
void expect_near(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One row of input and expected output. The local position is where the pivot lands in the
// parent's space, while rect is measured from that pivot, so its min is minus pivot times size.
// For "top-right point" the anchor is at (200, 100): the offset of -5, -5 gives (195, 95), and
// pivot (1, 1) with size 50 x 60 gives a min of (-50, -60).
struct AnchorCase {
    const char* name;
    Vec2 anchor_min;
    Vec2 anchor_max;
    Vec2 pivot;
    Vec2 anchored;
    Vec2 size_delta;
    Vec2 local_position;  // in a 400 x 200 parent rect centred on its origin
    Rect rect;
};

TEST_F(UiRectTransform, AnchorsAndPivotPlaceTheRectInItsParent) {
    // Where the anchors differ on an axis, the size delta is added to the span between them. "Full
    // stretch" has a 400 x 200 span and a delta of -20, so 380 x 180. "Right half" spans x from 0
    // to 200, and its pivot of 0.5 sits at x 100.
    const AnchorCase cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {50, 60},
         {10, 20},
         {-25, -30, 50, 60}},
        {"bottom-left point",
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {50, 60},
         {-200, -100},
         {0, 0, 50, 60}},
        {"top-right point, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {50, 60},
         {195, 95},
         {-50, -60, 50, 60}},
        {"full stretch, inset 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {0, 0},
         {-190, -90, 380, 180}},
        {"horizontal stretch, pivot bottom",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 0},
         {0, 40},
         {0, 0},
         {-200, 0, 400, 40}},
        {"stretch, pivot top-left",
         {0, 0},
         {1, 1},
         {0, 1},
         {0, 0},
         {0, 0},
         {-200, 100},
         {0, -200, 400, 200}},
        {"right half",
         {0.5f, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 0},
         {-100, -100, 200, 200}},
    };
    // The parent keeps its default pivot and has no parent of its own. The expected values need
    // that pivot to be the centre, which puts the parent's edges at -200..200 and -100..100.
    GameObject& parent_object = world.create_object_with<RectTransform>("Parent");
    auto& parent = static_cast<RectTransform&>(parent_object.transform());
    parent.set_size_delta({400, 200});
    // Each case adds a child of its own to the shared parent, so no case starts from values that
    // an earlier one set.
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& node = static_cast<RectTransform&>(
            world.create_object_with<RectTransform>(c.name, &parent).transform());
        node.set_anchors(c.anchor_min, c.anchor_max);
        node.set_pivot(c.pivot);
        node.set_size_delta(c.size_delta);
        node.set_anchored_position(c.anchored);
        expect_near(Vec2(node.local_position()), c.local_position, "local position");
        EXPECT_EQ(node.rect(), c.rect);
    }
}

TEST_F(UiRectTransform, NestedRectsFollowTheScreenInPixels) {
    Canvas& canvas = make_canvas();
    auto& root = *canvas.rect_transform();
    // No step has run yet, so the canvas must already give its node the size of the default
    // screen.
    EXPECT_EQ(root.rect().size(), Vec2(1080, 1920));

    // A panel inset 100 px from every edge, and a 50 px square in its top-right corner.
    auto& panel = static_cast<RectTransform&>(
        world.create_object_with<RectTransform>("Panel", &root).transform());
    // Stretched to the 1080 x 1920 root, offsets of 100 and -100 leave x 100..980 and y 100..1820.
    // The corner hangs by its own top-right pivot from the panel's, so it covers the last 50 px
    // before (980, 1820).
    panel.stretch_to_parent();
    panel.set_offset_min({100, 100});
    panel.set_offset_max({-100, -100});
    auto& corner = static_cast<RectTransform&>(
        world.create_object_with<RectTransform>("Corner", &panel).transform());
    corner.set_anchors({1, 1}, {1, 1});
    corner.set_pivot({1, 1});
    corner.set_size_delta({50, 50});
    corner.set_anchored_position({0, 0});

    EXPECT_EQ(panel.world_rect(), Rect::from_min_max({100, 100}, {980, 1820}));
    EXPECT_EQ(corner.world_rect(), Rect::from_min_max({930, 1770}, {980, 1820}));
    const auto corners = corner.world_corners();
    EXPECT_EQ(Vec2(corners[0]), Vec2(930, 1770));  // bottom-left
    EXPECT_EQ(Vec2(corners[1]), Vec2(930, 1820));  // top-left
    EXPECT_EQ(Vec2(corners[2]), Vec2(980, 1820));  // top-right
    EXPECT_EQ(Vec2(corners[3]), Vec2(980, 1770));  // bottom-right

    // A new screen size reaches every node at the next UI step.
    Screen::set_size(720, 1280);
    step();
    // The offsets stay 100 px while the far edges follow the screen: 720 - 100 = 620 and 1280 -
    // 100 = 1180. The corner moves with the panel and keeps its size of 50.
    EXPECT_EQ(panel.world_rect(), Rect::from_min_max({100, 100}, {620, 1180}));
    EXPECT_EQ(corner.world_rect(), Rect::from_min_max({570, 1130}, {620, 1180}));
}

TEST_F(UiRectTransform, OffsetsAndEdgeInsetsEditTheSameFields) {
    GameObject& parent_object = world.create_object_with<RectTransform>("Parent");
    auto& parent = static_cast<RectTransform&>(parent_object.transform());
    parent.set_size_delta({400, 200});
    auto& node = static_cast<RectTransform&>(
        world.create_object_with<RectTransform>("Node", &parent).transform());

    // With full stretch the offsets are distances from the parent's edges. The width is 400 - 10 -
    // 30 = 360 and the height 200 - 20 - 40 = 140.
    node.set_anchors({0, 0}, {1, 1});
    node.set_offset_min({10, 20});
    node.set_offset_max({-30, -40});
    EXPECT_EQ(node.rect().size(), Vec2(360, 140));
    expect_near(node.offset_min(), {10, 20}, "offset min");
    expect_near(node.offset_max(), {-30, -40}, "offset max");

    // Each call edits one axis only: Top pins the y anchors to 1 and Left pins the x anchors to 0.
    // The second call must leave the first one's result alone, which is why both anchors end at
    // (0, 1).
    node.set_inset_and_size_from_parent_edge(Edge::Top, 15, 50);
    node.set_inset_and_size_from_parent_edge(Edge::Left, 5, 80);
    EXPECT_EQ(node.anchor_min(), Vec2(0, 1));
    EXPECT_EQ(node.anchor_max(), Vec2(0, 1));
    // Parent space runs -200..200 by -100..100.
    const Rect r = node.rect();
    // rect() is relative to the pivot and local_position() is that pivot in the parent's space, so
    // their sum is the corner in the parent's space whatever the pivot is.
    const Vec2 lo = Vec2(node.local_position()) + r.min();
    expect_near(lo, {-200 + 5, 100 - 15 - 50}, "lower-left corner");
    EXPECT_EQ(r.size(), Vec2(80, 50));

    node.set_size_with_current_anchors(Axis::Horizontal, 120);
    EXPECT_EQ(node.rect().width, 120);
}

TEST_F(UiRectTransform, MovingThePlainTransformMovesTheAnchoredPosition) {
    Canvas& canvas = make_canvas();
    RectTransform& node = make_rect("Node", *canvas.rect_transform(), {100, 200, 50, 50});

    // What a position tween does: it writes the Transform's position directly.
    node.set_position({300, 400, 0});
    step();
    EXPECT_EQ(Vec2(node.position()), Vec2(300, 400));
    expect_near(node.anchored_position(), {300, 400}, "anchored position");

    // The moved position is kept relative to the anchor as the parent changes.
    Screen::set_size(2160, 3840);
    // The anchored position stays (300, 400) in canvas units, and the scale factor of 2 turns it
    // into (600, 800) in pixels.
    canvas.game_object().add_component<CanvasScaler>().set_scale_factor(2);
    step();
    EXPECT_EQ(Vec2(node.position()), Vec2(600, 800));
}

TEST_F(UiRectTransform, InstantiatedCopiesKeepTheirLayout) {
    Canvas& canvas = make_canvas();
    // The layout is set on the template, which is not under the canvas. The copy has to work out
    // its place from the copied fields and its new parent.
    GameObject& prefab = world.create_template_with<RectTransform>("Card");
    auto& node = static_cast<RectTransform&>(prefab.transform());
    node.set_anchors({1, 0}, {1, 0});
    node.set_pivot({1, 0});
    node.set_size_delta({200, 100});
    node.set_anchored_position({-10, 10});

    GameObject& copy = world.instantiate(prefab, canvas.rect_transform());
    auto* placed = rect_transform_of(copy);
    // Stops the test here on null, since the next line dereferences the pointer.
    ASSERT_NE(placed, nullptr);
    // The right edge is 1080 - 10 = 1070 and the left edge 1070 - 200 = 870. The bottom is 10 and
    // the top 110.
    EXPECT_EQ(placed->world_rect(), Rect::from_min_max({870, 10}, {1070, 110}));
}

}  // namespace
}  // namespace engine::ui::testing
