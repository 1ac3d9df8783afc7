#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/effects/camera_transition.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_texture.hpp"
#include "render_fixture.hpp"

namespace frontend {
namespace {

using engine::Vec3;
using engine::Vec4;

constexpr Rgba8 kGreen{0, 255, 0, 255};

// Lines, fog and cameras that render into textures, on the fixture's small screen.
class WorldEffectsRender : public RenderFixture {
  protected:
    ~WorldEffectsRender() override { engine::RenderSettings::set_fog(false); }

    // An orthographic camera at z = -10, one world unit a pixel, world (0, 0) at the centre.
    engine::Camera& make_flat_camera(Vec4 clear = {0.0f, 0.0f, 0.2f, 1.0f}) {
        engine::Camera& camera = make_camera(clear);
        camera.set_orthographic(true);
        camera.set_orthographic_size(kHeight / 2.0f);
        return camera;
    }
    engine::LineRenderer& make_line(Vec3 from, Vec3 to, float start_width, float end_width) {
        auto& line = world.create_object("Line").add_component<engine::LineRenderer>();
        line.set_position_count(2);
        line.set_position(0, from);
        line.set_position(1, to);
        line.set_start_width(start_width);
        line.set_end_width(end_width);
        line.set_color({0, 1, 0, 1});
        return line;
    }
    Rgba8 at(int x, int y) const {
        return renderer.framebuffer().pixel(kWidth / 2 + x, kHeight / 2 + y);
    }
};

TEST_F(WorldEffectsRender, LinesFaceTheCameraTaperAndHideBehindMeshes) {
    make_flat_camera();
    // Four wide along y = 0 (y -2..2), and one tapering from 8 wide to nothing along y = 15.
    make_line({-20, 0, 0}, {20, 0, 0}, 4, 4);
    make_line({-20, 15, 0}, {20, 15, 0}, 8, 0);
    // A box nearer the camera over x 8..12.
    make_box("Box", {10, 0, -2}, {4, 4, 1}, {1, 0, 0, 1});
    draw();
    const Rgba8 clear = at(-30, 20);

    EXPECT_EQ(at(0, 0), kGreen);
    EXPECT_EQ(at(0, -2), kGreen);  // pixel centre at y -1.5
    EXPECT_EQ(at(0, 2), clear);    // centre at 2.5
    EXPECT_EQ(at(-21, 0), clear);  // before the first point
    EXPECT_NE(at(10, 0), kGreen);  // behind the box
    EXPECT_EQ(at(-19, 18), kGreen);
    EXPECT_EQ(at(18, 18), clear);  // the narrow end
}

TEST_F(WorldEffectsRender, FogFadesTheWorldByDistanceButNotTheUi) {
    make_camera();  // perspective, 10 in front of the box's centre
    make_box("Box", Vec3(0), {4, 4, 1}, {0.2f, 0.6f, 0.4f, 1.0f});
    engine::ui::Canvas& canvas = make_canvas();
    make_image("Panel", canvas.transform(), {0, 0, 6, 6}, {1, 1, 1, 1});
    draw();
    const Rgba8 clear = at(-30, 20);
    const Rgba8 box = at(0, 0);
    const Rgba8 panel = renderer.framebuffer().pixel(2, 2);

    engine::RenderSettings::set_fog_color({1, 0, 0, 1});
    engine::RenderSettings::set_fog(true);
    // The box's face is 9.5 from the camera.
    struct Case {
        float start;
        float end;
        float share;
    };
    for (const Case& c : {Case{100, 200, 0.0f}, Case{0, 19, 0.5f}, Case{0, 1, 1.0f}}) {
        SCOPED_TRACE(c.end);
        engine::RenderSettings::set_fog_start_distance(c.start);
        engine::RenderSettings::set_fog_end_distance(c.end);
        draw();
        auto mix = [&](int surface, int fog) {
            return static_cast<std::uint8_t>(static_cast<float>(surface) * (1.0f - c.share) +
                                             static_cast<float>(fog) * c.share + 0.5f);
        };
        EXPECT_TRUE(near_color(at(0, 0), {mix(box.r, 255), mix(box.g, 0), mix(box.b, 0), 255}));
        EXPECT_EQ(at(-30, 20), clear);
        EXPECT_EQ(renderer.framebuffer().pixel(2, 2), panel);
    }
}

TEST_F(WorldEffectsRender, CameraWithTargetTextureDrawsIntoItInsteadOfTheScreen) {
    make_flat_camera();
    // Far to the side, out of the main camera's view: a second camera over a red box.
    engine::Camera& side = make_flat_camera({0, 1, 0, 1});
    side.transform().set_position({1000, 0, -10});
    side.set_depth(1);
    make_box("Box", {1000, 0, 0}, {8, 8, 1}, {1, 0, 0, 1});
    auto texture = std::make_shared<engine::RenderTexture>(32, 24, 16);
    side.set_target_texture(texture);
    draw();
    const Rgba8 clear = at(-30, 20);

    EXPECT_EQ(at(0, 0), clear);  // the side camera does not draw on the screen
    ASSERT_EQ(texture->pixels().size(), 32u * 24u);
    // Half the screen's size: its centre, the box, is at (16, 12), the clear colour around it.
    EXPECT_EQ(texture->get_pixel(0, 0), (engine::Color32{0, 255, 0, 255}));
    const engine::Color32 middle = texture->get_pixel(16, 12);
    EXPECT_GT(middle.r, 0);
    EXPECT_EQ(middle.g, 0);
}

TEST_F(WorldEffectsRender, CameraTransitionBlitsThroughItsMaterialAndFeedsTheSecondCamera) {
    engine::Camera& main = make_flat_camera();
    make_box("Box", Vec3(0), {8, 8, 1}, {1, 1, 1, 1});
    engine::Camera& second = make_flat_camera({0, 1, 0, 1});
    second.set_depth(-1);
    auto& transition = main.game_object().add_component<CameraTransition>();
    draw();
    // Without a material the transition does nothing: the picture goes to the screen as it is.
    const Rgba8 clear = at(-30, 20);
    const Rgba8 box = at(0, 0);
    EXPECT_NE(clear, box);

    transition.material = std::make_shared<engine::Material>("Transition", Vec4(1, 0.5f, 1, 1));
    transition.SecondCamera = engine::Ref<engine::Camera>(&second);
    draw();  // the texture is made during this frame's drawing
    draw();
    EXPECT_TRUE(
        near_color(at(0, 0), {box.r, static_cast<std::uint8_t>(box.g / 2 + 0.5), box.b, 255}));
    EXPECT_TRUE(
        near_color(at(-30, 20), {clear.r, static_cast<std::uint8_t>(clear.g / 2), clear.b, 255}));
    const std::shared_ptr<engine::RenderTexture> second_texture =
        transition.material->texture("_SecondTex");
    ASSERT_NE(second_texture, nullptr);
    EXPECT_EQ(second_texture->get_pixel(0, 0), (engine::Color32{0, 255, 0, 255}));
}

}  // namespace
}  // namespace frontend
