/*
 * Builds small UI trees, steps the world and inspects the draw list that comes out. Layout, group
 * alpha, sorting and visibility are checked through that list, as a renderer would see them, while
 * scale factors, clamping and text measuring are also read straight from the components. Changes
 * to the tree reach the list only with a step, so each change is followed by one before the list
 * is read again.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

using UiCanvas = UiFixture;

TEST_F(UiCanvas, ScalerFactorFromScreenAndReference) {
    struct Case {
        const char* name;
        Vec2 screen;
        ScreenMatchMode mode;
        float match;
        float factor;
    };
    // Each factor comes from the ratios of screen to reference. For 1080 x 2400 they are 1 for
    // width and 1.25 for height, and halfway between them on a log scale is sqrt(1 * 1.25). For
    // 1440 x 1920 they are 4/3 and 1: Expand takes the smaller and Shrink the larger.
    const Case cases[] = {
        {"same as reference", {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {"twice the reference", {2160, 3840}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.0f},
        {"taller, match width", {1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.0f},
        {"taller, match height", {1080, 2400}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.25f},
        {"taller, halfway on a log scale",
         {1080, 2400},
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         std::sqrt(1.25f)},
        {"wider, expand keeps it all on screen", {1440, 1920}, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {"wider, shrink covers the screen",
         {1440, 1920},
         ScreenMatchMode::Shrink,
         0.0f,
         4.0f / 3.0f},
    };
    Canvas& canvas = make_canvas();
    auto& scaler = canvas.game_object().add_component<CanvasScaler>();
    scaler.set_ui_scale_mode(ScaleMode::ScaleWithScreenSize);
    scaler.set_reference_resolution({1080, 1920});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One canvas and scaler serve all the cases, so each case sets screen, mode and match anew
        // and depends on nothing left from the one before.
        Screen::set_size(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler.set_screen_match_mode(c.mode);
        scaler.set_match_width_or_height(c.match);
        // Read before the step, so the factor has to follow the new settings at once and not only
        // after the next frame.
        EXPECT_NEAR(canvas.scale_factor(), c.factor, 1e-5f);
        // The root rect is the screen in canvas units, and world units stay pixels.
        step();
        // With Shrink at 4/3, a 1440 x 1920 screen is 1080 x 1440 canvas units. Multiplied by the
        // factor, the world rect is the full screen in pixels again.
        const Vec2 size = canvas.rect_transform()->rect().size();
        EXPECT_NEAR(size.x, c.screen.x / c.factor, 1e-2f);
        EXPECT_NEAR(size.y, c.screen.y / c.factor, 1e-2f);
        const Rect on_screen = canvas.rect_transform()->world_rect();
        EXPECT_NEAR(on_screen.x, 0.0f, 1e-2f);
        EXPECT_NEAR(on_screen.y, 0.0f, 1e-2f);
        EXPECT_NEAR(on_screen.width, c.screen.x, 1e-2f);
        EXPECT_NEAR(on_screen.height, c.screen.y, 1e-2f);
    }
    // In this mode the given factor is used as it is, whatever the screen left by the last case.
    scaler.set_ui_scale_mode(ScaleMode::ConstantPixelSize);
    scaler.set_scale_factor(3.0f);
    EXPECT_EQ(canvas.scale_factor(), 3.0f);
}

TEST_F(UiCanvas, GroupAlphaMultipliesDownTheTree) {
    Canvas& canvas = make_canvas();
    RectTransform& outer = make_rect("Outer", *canvas.rect_transform(), {0, 0, 500, 500});
    outer.game_object().add_component<CanvasGroup>().set_alpha(0.5f);
    RectTransform& inner = make_rect("Inner", outer, {0, 0, 500, 500});
    inner.game_object().add_component<CanvasGroup>().set_alpha(0.5f);
    make_image("Faded", inner, {0, 0, 10, 10}, {1, 0, 0, 0.8f});
    RectTransform& own = make_rect("Own", outer, {0, 0, 500, 500});
    auto& own_group = own.game_object().add_component<CanvasGroup>();
    own_group.set_alpha(0.5f);
    // Cuts the group off from Outer, so Apart gets 0.5 and not 0.5 * 0.5 = 0.25.
    own_group.set_ignore_parent_groups(true);
    make_image("Apart", own, {0, 0, 10, 10});
    step();

    const auto& items = ui().draw_list();
    ASSERT_EQ(items.size(), 2u);
    // The alphas of both groups and of the image itself multiply to 0.2. Only alpha is affected,
    // so red stays 1.
    EXPECT_NEAR(items[0].color.a, 0.5f * 0.5f * 0.8f, 1e-6f);
    EXPECT_EQ(Vec3(items[0].color), Vec3(1, 0, 0));
    EXPECT_NEAR(items[1].color.a, 0.5f, 1e-6f);
    // The group state leaves out the image's own 0.8, so it is 0.25 where the drawn alpha is 0.2.
    EXPECT_NEAR(group_state_of(*world.find("Faded")).alpha, 0.25f, 1e-6f);
    EXPECT_NEAR(group_state_of(*world.find("Apart")).alpha, 0.5f, 1e-6f);

    // At alpha 0 nothing below is drawn.
    world.find("Outer")->get_component<CanvasGroup>()->set_alpha(0.0f);
    step();
    // Apart is also below Outer, but its group ignores the parents and so stays visible.
    EXPECT_EQ(drawn(), std::vector<std::string>{"Apart"});
}

TEST_F(UiCanvas, DrawOrderIsSortOrderThenHierarchy) {
    // Made first but with the higher order, so that creation order alone would give the wrong
    // result.
    Canvas& top = make_canvas("Top", 1);
    Canvas& bottom = make_canvas("Bottom", 0);
    make_image("OnTop", *top.rect_transform(), {0, 0, 10, 10});
    Image& parent = make_image("Parent", *bottom.rect_transform(), {0, 0, 10, 10});
    make_image("Child", parent.transform(), {0, 0, 10, 10});
    Image& sibling = make_image("Sibling", *bottom.rect_transform(), {0, 0, 10, 10});
    // A nested canvas that overrides the sorting is drawn with its own order.
    RectTransform& popup_node = make_rect("PopupCanvas", *bottom.rect_transform(), {0, 0, 10, 10});
    auto& popup = popup_node.game_object().add_component<Canvas>();
    // Without the override the nested canvas would be drawn as part of Bottom. With order 5 its
    // image comes after OnTop, though it sits below a canvas of order 0.
    popup.set_override_sorting(true);
    popup.set_sort_order(5);
    make_image("Popup", popup_node, {0, 0, 10, 10});
    step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Parent", "Child", "Sibling", "OnTop", "Popup"}));

    // Within a canvas a parent is drawn before its children and siblings in their order. Moving
    // this one to the front puts it ahead of Parent, and Child stays right behind its parent.
    sibling.transform().set_as_first_sibling();
    step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Sibling", "Parent", "Child", "OnTop", "Popup"}));
}

TEST_F(UiCanvas, HiddenGraphicsAreLeftOut) {
    Canvas& canvas = make_canvas();
    Image& shown = make_image("Shown", *canvas.rect_transform(), {0, 0, 10, 10});
    Image& disabled = make_image("Disabled", *canvas.rect_transform(), {0, 0, 10, 10});
    Image& inactive_parent = make_image("InactiveParent", *canvas.rect_transform(), {0, 0, 10, 10});
    // Active itself, but it must be left out because its parent is not.
    make_image("UnderInactive", inactive_parent.transform(), {0, 0, 10, 10});
    make_image("Clear", *canvas.rect_transform(), {0, 0, 10, 10}, kClear);
    disabled.set_enabled(false);
    inactive_parent.game_object().set_active(false);
    step();
    EXPECT_EQ(drawn(), std::vector<std::string>{"Shown"});
    // The item points back to the very component that made it, so a draw item can be traced to its
    // graphic.
    EXPECT_EQ(ui().draw_list()[0].graphic.get(), &shown);

    canvas.set_enabled(false);
    step();
    EXPECT_TRUE(drawn().empty());
}

TEST_F(UiCanvas, ImageFillAmountIsClamped) {
    Canvas& canvas = make_canvas();
    Image& image = make_image("Bar", *canvas.rect_transform(), {0, 0, 100, 10});
    image.set_type(ImageType::Filled);
    image.set_fill_method(FillMethod::Horizontal);
    // NaN compares false with everything, so a plain clamp could let it through. Here it has to
    // become 0.
    const std::pair<float, float> cases[] = {
        {0.3f, 0.3f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [set, expected] : cases) {
        image.set_fill_amount(set);
        EXPECT_EQ(image.fill_amount(), expected) << set;
    }
    image.set_fill_amount(0.25f);
    step();
    const DrawItem& item = ui().draw_list().at(0);
    EXPECT_EQ(item.image_type, ImageType::Filled);
    EXPECT_EQ(item.fill_method, FillMethod::Horizontal);
    EXPECT_EQ(item.fill_amount, 0.25f);
}

TEST_F(UiCanvas, DrawItemsCarryWhatTheRendererNeeds) {
    Canvas& canvas = make_canvas();
    // Has to be known to the library before set_sprite looks the name up.
    world.system<SpriteLibrary>().add({"star", 64, 32});
    Image& image =
        make_image("Star", *canvas.rect_transform(), {100, 100, 200, 200}, {1, 1, 1, 0.5f});
    ASSERT_TRUE(image.set_sprite("star"));
    image.set_preserve_aspect(true);
    Text& label = make_rect("Label", *canvas.rect_transform(), {0, 0, 300, 100})
                      .game_object()
                      .add_component<Text>();
    // The text must reach the draw item in the same character order as set here. The direction
    // travels beside it as a flag.
    label.set_text("שלום עולם");
    label.set_font_size(20);
    label.set_right_to_left(true);
    label.set_alignment(Alignment::MiddleCenter);
    step();

    const auto& items = ui().draw_list();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, DrawKind::Image);
    EXPECT_EQ(items[0].sprite.name, "star");
    EXPECT_EQ(items[0].color.a, 0.5f);
    EXPECT_EQ(items[0].render_mode, RenderMode::ScreenSpaceOverlay);
    // A 2:1 sprite in a square keeps its aspect: full width, half height, held at the pivot
    // (the bottom-left corner here).
    EXPECT_EQ(Vec2(items[0].corners[0]), Vec2(100, 100));
    // The 200 x 200 square holds a 64 x 32 sprite at 200 x 100, so the opposite corner is (100 +
    // 200, 100 + 100).
    EXPECT_EQ(Vec2(items[0].corners[2]), Vec2(300, 200));

    EXPECT_EQ(items[1].kind, DrawKind::Text);
    EXPECT_EQ(items[1].text, "שלום עולם");
    EXPECT_TRUE(items[1].right_to_left);
    EXPECT_EQ(items[1].font_size, 20);
    EXPECT_EQ(items[1].alignment, Alignment::MiddleCenter);
}

TEST_F(UiCanvas, TextMeasuresCodePointsAndFitsBest) {
    Canvas& canvas = make_canvas();
    Text& text = make_rect("Label", *canvas.rect_transform(), {0, 0, 100, 40})
                     .game_object()
                     .add_component<Text>();
    text.set_font_size(10);  // 5 px a character, 10 px a line
    text.set_text("héllo wörld");
    // Both é and ö take two bytes in UTF-8. Counting bytes would give 13 and make every measured
    // width too large.
    EXPECT_EQ(Text::code_points("héllo wörld"), 11u);
    EXPECT_EQ(text.preferred_width(), 55.0f);
    EXPECT_EQ(text.preferred_height(), 10.0f);
    // 30 px holds 6 characters, so the line breaks at the space, which is dropped. 15 px holds
    // only 3, so each word is cut as well.
    EXPECT_EQ(text.layout_lines(30, 10), (std::vector<std::string>{"héllo", "wörld"}));
    EXPECT_EQ(text.layout_lines(15, 10), (std::vector<std::string>{"hél", "lo", "wör", "ld"}));

    // 11 characters on one line need size <= 18 for 100 px; wrapped at a space, two lines of
    // 5 fit 40 px up to size 20.
    text.set_best_fit(true);
    // Both sizes found below lie well inside 8 to 30, so it is the rect that decides and not these
    // limits.
    text.set_best_fit_sizes(8, 30);
    EXPECT_EQ(text.resolved_font_size(), 20);
    text.set_horizontal_overflow(HorizontalOverflow::Overflow);
    // With overflow the text stays on one line. Size 18 needs 11 * 9 = 99 px and fits in 100,
    // while 19 would need 104.5.
    EXPECT_EQ(text.resolved_font_size(), 18);
}

// A mesh graphic that fills the lower left half of its rect and counts how often it is asked to
// build, so the test can tell a rebuilt mesh from a reused one.
class Triangle : public ComponentBase<Triangle, MeshGraphic> {
  public:
    void populate_mesh(UiMesh& mesh) override {
        ++builds;
        const Rect r = rect_transform()->rect();
        mesh.add_vertex(r.min(), color(), {0, 0});
        // The bottom right corner. The test follows this vertex, as it moves when the width
        // changes.
        mesh.add_vertex({r.x + r.width, r.y}, color(), {1, 0});
        mesh.add_vertex({r.x, r.y + r.height}, color(), {0, 1});
        mesh.add_triangle(0, 1, 2);
    }
    int builds = 0;
};

TEST_F(UiCanvas, MeshGraphicIsRebuiltWhenDirtyOrResized) {
    Canvas& canvas = make_canvas();
    RectTransform& node = make_rect("Shape", *canvas.rect_transform(), {10, 20, 100, 50});
    auto& shape = node.game_object().add_component<Triangle>();
    shape.set_texture("gradient");
    // Two frames but one build: the second has to reuse the mesh, as nothing changed in between.
    step(2);
    EXPECT_EQ(shape.builds, 1);
    const DrawItem& item = ui().draw_list().at(0);
    EXPECT_EQ(item.kind, DrawKind::Mesh);
    EXPECT_EQ(item.texture, "gradient");
    ASSERT_EQ(item.vertices.size(), 3u);
    // The node starts at x = 10 and is 100 wide, so this corner lies at 110 in the list, in world
    // units and not relative to the node.
    EXPECT_EQ(Vec2(item.vertices[1].position), Vec2(110, 20));
    EXPECT_EQ(item.indices, (std::vector<std::uint32_t>{0, 1, 2}));

    shape.set_vertices_dirty();
    step();
    EXPECT_EQ(shape.builds, 2);
    // No call marks the mesh dirty here: the new size alone has to cause the rebuild.
    node.set_size_delta({200, 50});
    step();
    EXPECT_EQ(shape.builds, 3);
    // The list is fetched again, as `item` was taken from an earlier frame. The corner is now at
    // 10 + 200 = 210.
    EXPECT_EQ(Vec2(ui().draw_list().at(0).vertices[1].position), Vec2(210, 20));
}

}  // namespace
}  // namespace engine::ui::testing
