#include <gtest/gtest.h>

#include "engine/paint/paintable_surface.hpp"
#include "render_fixture.hpp"

namespace frontend {
namespace {

// A dirt film of 32 x 24 world units facing an orthographic camera that shows one unit a pixel,
// the film's centre at the screen's centre.
class PaintRender : public RenderFixture {
  protected:
    PaintRender() {
        engine::Camera& camera = make_camera(kClear);
        camera.set_orthographic(true);
        camera.set_orthographic_size(kHeight / 2.0f);
        engine::PaintSurfaceLayout layout;
        layout.width = 32;
        layout.height = 24;
        layout.size = {32.0f, 24.0f};
        layout.axis_u = {1.0f, 0.0f, 0.0f};
        layout.axis_v = {0.0f, 1.0f, 0.0f};
        film = &world.create_object("Film").add_component<engine::PaintableSurface>(
            layout, engine::Vec4(0.5f, 0.3f, 0.1f, 1.0f));
    }
    Rgba8 at(int x, int y) const {
        return renderer.framebuffer().pixel(kWidth / 2 + x, kHeight / 2 + y);
    }

    static constexpr engine::Vec4 kClear{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr Rgba8 kBackground{0, 0, 255, 255};
    engine::PaintableSurface* film = nullptr;
};

TEST_F(PaintRender, DirtShowsWhereUnwipedAndFadesWhereWiped) {
    draw();
    EXPECT_FALSE(near_color(at(-10, 0), kBackground, 20)) << "dirt is drawn";
    EXPECT_FALSE(near_color(at(10, 0), kBackground, 20));
    EXPECT_TRUE(near_color(at(20, 0), kBackground)) << "nothing beyond the film";

    // The left half wiped clean, a patch on the right half wiped halfway.
    film->paint_sphere({-8.0f, 0.0f, 0.0f}, 8.0f, 1.0f);
    film->paint_sphere({10.0f, 0.0f, 0.0f}, 3.0f, 0.5f);
    draw();
    EXPECT_TRUE(near_color(at(-8, 0), kBackground)) << "a wiped texel is clear";
    const Rgba8 half = at(10, 0);
    const Rgba8 full = at(10, 8);
    EXPECT_GT(half.b, full.b) << "a half-wiped texel lets more of what is behind through";
    EXPECT_LT(half.b, 255);
}

}  // namespace
}  // namespace frontend
