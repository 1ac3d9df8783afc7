/*
 * Draws small canvases through the render fixture and checks the resulting pixels, with rows
 * counted from the bottom. Each test builds its objects, calls draw() and compares single pixels,
 * a whole box, or the number of inked pixels. Changes made to a component between two draws must
 * show in the later picture. The text tests need a font and are skipped without one, except the
 * last, which sets up its own world and renderer to check drawing when the font file does not
 * exist.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "render_fixture.hpp"

namespace frontend {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using namespace engine::ui;
using engine::GameObject;

// The colour expected wherever nothing is drawn in the tests that make no camera.
constexpr Rgba8 kBlack{0, 0, 0, 255};

using UiRender = RenderFixture;

// Every pixel of the framebuffer: `inside` within the box (framebuffer pixels), black outside.
void expect_box(const Framebuffer& frame, int x0, int y0, int x1, int y1, Rgba8 inside) {
    // ASSERT leaves this helper at the first wrong pixel, so a misplaced box gives one failure and
    // not thousands. It does not end the calling test.
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Half-open on both axes: a box from 10 to 30 has columns 10 to 29, so a shape one
            // pixel too wide or too narrow fails.
            const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
            ASSERT_TRUE(near_color(frame.pixel(x, y), in ? inside : kBlack)) << x << ", " << y;
        }
    }
}

TEST_F(UiRender, ImageCoversItsRectAtAnyFramebufferSize) {
    Canvas& canvas = make_canvas();
    make_image("Panel", *canvas.rect_transform(), {10, 8, 20, 12}, {0, 1, 0, 1});
    // The rect is given as x, y, width, height and the box as two corners: 10 + 20 = 30 and 8 + 12
    // = 20.
    expect_box(draw(), 10, 8, 30, 20, {0, 255, 0, 255});
    // Half the screen's size: every screen pixel is half a framebuffer pixel each way.
    expect_box(draw(kWidth / 2, kHeight / 2), 5, 4, 15, 10, {0, 255, 0, 255});
}

TEST_F(UiRender, HalfAlphaBlendsHalfwayOnceAPixel) {
    Canvas& canvas = make_canvas();
    // A square, so that the diagonal the two triangles share runs through pixel centres.
    make_image("Veil", *canvas.rect_transform(), {8, 8, 24, 24}, {1, 1, 1, 0.5f});
    // White at alpha 0.5 over black gives about 128. A pixel on the diagonal drawn by both
    // triangles would be blended twice and reach about 191.
    expect_box(draw(), 8, 8, 32, 32, {128, 128, 128, 255});

    make_image("Blue", *canvas.rect_transform(), {40, 8, 16, 16}, {0, 0, 1, 1});
    // Made after the opaque blue image with the same rect, so it must be drawn over it: half red
    // and half blue. In the opposite order blue would cover the red completely.
    make_image("Red", *canvas.rect_transform(), {40, 8, 16, 16}, {1, 0, 0, 0.5f});
    EXPECT_TRUE(near_color(draw().pixel(48, 16), {128, 0, 128, 255}));
}

// The gauge is 40 pixels square from the corner (0, 0), so an amount of 0.25 from the left fills x
// 0..10: pixel 5 is white and 15 black. From the right it fills x 30..40. A clockwise half turn
// from the bottom passes the left side first and so fills the left half. The quarter about the
// bottom-left corner, half filled clockwise, covers the part above the diagonal.
TEST_F(UiRender, FilledImagesDrawTheFilledPartOnly) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        Vec2 filled;  // a pixel inside the filled part (none for an empty fill)
        Vec2 empty;   // a pixel outside it
    };
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, true, {5, 20}, {15, 20}},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, true, {35, 20}, {25, 20}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.5f, true, {20, 30}, {20, 10}},
        {"half turn clockwise from the bottom",
         FillMethod::Radial360,
         0,
         0.5f,
         true,
         {10, 20},
         {30, 20}},
        {"half turn anticlockwise from the bottom",
         FillMethod::Radial360,
         0,
         0.5f,
         false,
         {30, 20},
         {10, 20}},
        {"half a quarter about the bottom-left corner",
         FillMethod::Radial90,
         0,
         0.5f,
         true,
         {5, 30},
         {30, 5}},
        {"nothing", FillMethod::Horizontal, 0, 0.0f, true, {-1, -1}, {1, 20}},
    };
    Canvas& canvas = make_canvas();
    Image& image = make_image("Gauge", *canvas.rect_transform(), {0, 0, 40, 40}, {1, 1, 1, 1});
    image.set_type(ImageType::Filled);
    // One image serves all the cases, so each sets method, origin, amount and direction again; a
    // setting left out would carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.set_fill_method(c.method);
        image.set_fill_origin(c.origin);
        image.set_fill_amount(c.amount);
        image.set_fill_clockwise(c.clockwise);
        const Framebuffer& frame = draw();
        // A negative x marks the case with nothing filled, which has no white pixel to look for.
        if (c.filled.x >= 0) {
            EXPECT_EQ(frame.pixel(int(c.filled.x), int(c.filled.y)), (Rgba8{255, 255, 255, 255}));
        }
        EXPECT_EQ(frame.pixel(int(c.empty.x), int(c.empty.y)), kBlack);
    }
}

TEST_F(UiRender, RectMaskClipsWhatIsBelowIt) {
    Canvas& canvas = make_canvas();
    // The mask has the screen's full height but only 20 of its 64 columns, so the image below it,
    // as large as the screen, must be cut at x = 20.
    RectTransform& mask = make_rect("Mask", *canvas.rect_transform(), {0, 0, 20, 48});
    mask.game_object().add_component<RectMask>();
    make_image("Wide", mask, {0, 0, 64, 48}, {1, 1, 0, 1});
    expect_box(draw(), 0, 0, 20, 48, {255, 255, 0, 255});
}

// A right-angled triangle with its legs on the bottom and left edges of the rect, leaving the
// upper right half empty.
class Wedge : public engine::ComponentBase<Wedge, MeshGraphic> {
  public:
    void populate_mesh(UiMesh& mesh) override {
        // The corners come from the rect itself and not from zero, so the shape stays on the rect
        // wherever its origin lies.
        const Rect r = rect_transform()->rect();
        mesh.add_vertex(r.min(), {1, 0, 0, 1}, {0, 0});
        mesh.add_vertex({r.x + r.width, r.y}, {1, 0, 0, 1}, {1, 0});
        mesh.add_vertex({r.x, r.y + r.height}, {1, 0, 0, 1}, {0, 1});
        // The indices count vertices in the order they were added, which relies on the mesh being
        // empty on entry.
        mesh.add_triangle(0, 1, 2);
    }
};

TEST_F(UiRender, MeshGraphicDrawsItsTrianglesTintedByItsColour) {
    Canvas& canvas = make_canvas();
    auto& wedge = make_rect("Wedge", *canvas.rect_transform(), {0, 0, 40, 40})
                      .game_object()
                      .add_component<Wedge>();
    wedge.set_tint({1, 1, 1, 0.5f});
    const Framebuffer& frame = draw();
    // The red vertices times the tint give red at alpha 0.5, about 128 over black. In the 40-pixel
    // rect the slanted edge runs where x + y = 40, so (5, 5) is inside and (30, 30) outside.
    EXPECT_TRUE(near_color(frame.pixel(5, 5), {128, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(30, 30), kBlack);
}

TEST_F(UiRender, CameraCanvasHidesBehindNearerMeshesAndOverlayStaysOnTop) {
    engine::Camera& camera = make_camera();
    make_box("Box", Vec3(0), Vec3(4), {1, 1, 1, 1});
    GameObject& back = world.create_object_with<RectTransform>("Back");
    Canvas& behind = back.add_component<Canvas>();
    behind.set_render_mode(RenderMode::ScreenSpaceCamera);
    behind.set_world_camera(&camera);
    // Far beyond the box, whose centre is at the world's origin, so depth must let the box cover
    // the wall although the wall is user interface.
    behind.set_plane_distance(50.0f);
    Image& wall = make_image("Wall", *behind.rect_transform(), {0, 0, 64, 48}, {1, 0, 0, 1});
    wall.rect_transform()->stretch_to_parent();
    Canvas& front = make_canvas();
    make_image("Badge", *front.rect_transform(), {kWidth / 2 - 2, kHeight / 2 - 2, 4, 4},
               {0, 1, 0, 1});

    const Framebuffer& frame = draw();
    // The box is white, so its face shows the brightness of a surface with normal (0, 0, -1), the
    // side turned to the camera, scaled to a byte and rounded.
    const std::uint8_t lit =
        static_cast<std::uint8_t>(Lighting{}.brightness({0, 0, -1}) * 255 + 0.5f);
    EXPECT_EQ(frame.pixel(2, 2), (Rgba8{255, 0, 0, 255}));
    // Six pixels right of the centre is outside the badge, which reaches only two, but still on
    // the box. The corner pixel above shows the wall, and the centre shows the badge over both.
    EXPECT_TRUE(near_color(frame.pixel(kWidth / 2 + 6, kHeight / 2), {lit, lit, lit, 255}));
    EXPECT_EQ(frame.pixel(kWidth / 2, kHeight / 2), (Rgba8{0, 255, 0, 255}));
}

// --- text -------------------------------------------------------------------------------------

// The pixels of the box (the whole frame by default) that are not black.
int inked(const Framebuffer& frame, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    // A default argument cannot refer to another parameter, so a negative end stands for the
    // frame's own width or height.
    x1 = x1 < 0 ? frame.width : x1;
    y1 = y1 < 0 ? frame.height : y1;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += frame.pixel(x, y) != kBlack ? 1 : 0;
        }
    }
    return n;
}

// Skipping in SetUp keeps the test bodies from running, so a machine without the font reports
// skipped tests and not failures. A frame is rendered before the font is asked about.
class TextRender : public RenderFixture {
  protected:
    void SetUp() override {
        world.step(clock.next_delta());
        renderer.render(world, kWidth, kHeight);
        if (!renderer.has_font()) {
            GTEST_SKIP() << "no font at " << kDefaultFontPath;
        }
    }
};

TEST_F(TextRender, TextInksInsideItsRect) {
    Canvas& canvas = make_canvas();
    make_text("Label", *canvas.rect_transform(), {8, 8, 48, 32}, "Hi", 20);
    const Framebuffer& frame = draw();
    const int inside = inked(frame, 8, 8, 56, 40);
    EXPECT_GT(inside, 20);
    // The count over the whole frame equals the count in the rect, so no glyph pixel lies outside
    // it.
    EXPECT_EQ(inked(frame), inside);
}

TEST_F(TextRender, RightToLeftTextIsDrawnInVisualOrder) {
    Canvas& canvas = make_canvas();
    Text& label = make_text("Label", *canvas.rect_transform(), {0, 8, 64, 32}, "אב", 20);
    label.set_right_to_left(true);
    // The pictures are kept by value, so later draws cannot change what is compared at the end.
    const Framebuffer reordered = draw();
    label.set_right_to_left(false);
    const Framebuffer as_typed = draw();
    label.set_text("בא");
    const Framebuffer swapped = draw();
    EXPECT_GT(inked(reordered), 20);
    // Two letters marked right to left must look like the same letters typed in swapped order and
    // drawn left to right. The last check shows that the order matters to the picture at all,
    // without which equality would prove little.
    EXPECT_EQ(reordered.pixels, swapped.pixels);
    EXPECT_NE(reordered.pixels, as_typed.pixels);
}

TEST_F(TextRender, RightToLeftTextStartsAtTheRightEdge) {
    Canvas& canvas = make_canvas();
    // The size is small enough for both letters to fit in one half of the 64-pixel rect, so the
    // split at x = 32 tells which edge the text starts from.
    Text& label = make_text("Label", *canvas.rect_transform(), {0, 8, 64, 32}, "אב", 12);
    label.set_alignment(Alignment::MiddleLeft);
    const Framebuffer left_to_right = draw();
    EXPECT_GT(inked(left_to_right, 0, 0, 32), 0);
    EXPECT_EQ(inked(left_to_right, 32), 0);
    // The alignment stays MiddleLeft; the direction alone moves the text to the other edge.
    label.set_right_to_left(true);
    const Framebuffer right_to_left = draw();
    EXPECT_EQ(inked(right_to_left, 0, 0, 32), 0);
    EXPECT_GT(inked(right_to_left, 32), 0);
}

// Uses no fixture, so it sets the screen size and the log sink itself and must undo both, as they
// outlive the test's objects.
TEST(TextWithoutFont, IsLeftOutWithOneLogLine) {
    engine::Screen::set_size(32, 32);
    auto log = std::make_shared<engine::log::Recorder>();
    engine::log::add_sink(log);
    {
        engine::World world;
        engine::FixedStep clock(60);
        GameObject& root = world.create_object_with<RectTransform>("Canvas");
        auto& canvas = root.add_component<Canvas>();
        GameObject& label = world.create_object_with<RectTransform>("Label", &canvas.transform());
        label.add_component<Text>().set_text("Hi");
        RenderOptions options;
        options.font_path = "/no/such/font.ttf";
        Renderer renderer(options);
        // Two frames, so that a message repeated on each frame would be counted twice and fail the
        // check at the end.
        for (int i = 0; i < 2; ++i) {
            world.step(clock.next_delta());
            EXPECT_EQ(inked(renderer.render(world)), 0);
        }
        EXPECT_FALSE(renderer.has_font());
    }
    engine::log::remove_sink(log);
    engine::Screen::reset();
    EXPECT_EQ(log->count("/no/such/font.ttf"), 1u);
}

}  // namespace
}  // namespace frontend
