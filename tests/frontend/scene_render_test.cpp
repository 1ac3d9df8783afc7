#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace frontend {
namespace {

using engine::Vec3;
using engine::Vec4;

constexpr Rgba8 kClear{0, 0, 51, 255};  // the fixture camera's clear colour
constexpr int kCx = RenderFixture::kWidth / 2;
constexpr int kCy = RenderFixture::kHeight / 2;

Rgba8 shaded(const Vec4& color, float brightness) {
    auto channel = [&](float v) { return static_cast<std::uint8_t>(v * brightness * 255 + 0.5f); };
    return {channel(color.r), channel(color.g), channel(color.b), 255};
}

using SceneRender = RenderFixture;

TEST_F(SceneRender, BoxFacesAreShadedByTheirAngleToTheLight) {
    // Light from behind the camera: a face seen head-on has its full colour, a face turned by
    // 45 degrees gets the ambient part and cos 45 of the rest.
    Renderer lit({Lighting{{0.0f, 0.0f, -1.0f}, 0.25f}});
    make_camera();
    const Vec4 orange(1.0f, 0.5f, 0.25f, 1.0f);
    engine::MeshRenderer& box = make_box("Box", Vec3(0), Vec3(4), orange);
    world.step(clock.next_delta());

    const Framebuffer& head_on = lit.render(world, kWidth, kHeight);
    EXPECT_TRUE(near_color(head_on.pixel(kCx, kCy), shaded(orange, 1.0f)));
    EXPECT_TRUE(near_color(head_on.pixel(1, 1), kClear));

    box.transform().set_euler_angles({0.0f, 45.0f, 0.0f});
    const Framebuffer& turned = lit.render(world, kWidth, kHeight);
    EXPECT_TRUE(near_color(turned.pixel(kCx + 3, kCy), shaded(orange, 0.25f + 0.75f * 0.70711f)));
    EXPECT_TRUE(near_color(turned.pixel(kCx - 3, kCy), shaded(orange, 0.25f + 0.75f * 0.70711f)));
}

TEST_F(SceneRender, BoxesTheCameraDoesNotDrawAreAbsent) {
    struct Case {
        const char* name;
        std::function<void(engine::MeshRenderer&, engine::Camera&)> hide;
    };
    const Case cases[] = {
        {"drawn", [](engine::MeshRenderer&, engine::Camera&) {}},
        {"layer outside the culling mask",
         [](engine::MeshRenderer& box, engine::Camera& camera) {
             box.game_object().set_layer(8);
             camera.set_culling_mask(engine::LayerMask::everything().without(8));
         }},
        {"inactive object",
         [](engine::MeshRenderer& box, engine::Camera&) { box.game_object().set_active(false); }},
        {"disabled renderer",
         [](engine::MeshRenderer& box, engine::Camera&) { box.set_enabled(false); }},
        {"behind the camera",
         [](engine::MeshRenderer& box, engine::Camera&) {
             box.transform().set_position({0.0f, 0.0f, -20.0f});
         }},
    };
    engine::Camera& camera = make_camera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera.set_culling_mask(engine::LayerMask::everything());
        engine::MeshRenderer& box = make_box("Box", Vec3(0), Vec3(4), {1, 1, 1, 1});
        c.hide(box, camera);
        const bool drawn = std::string(c.name) == "drawn";
        EXPECT_EQ(draw().pixel(kCx, kCy) == kClear, !drawn);
        world.destroy_immediate(box.game_object());
    }
}

TEST_F(SceneRender, NearerBoxHidesFartherOneWhateverTheOrder) {
    make_camera();
    const Vec4 red(1, 0, 0, 1);
    const Vec4 green(0, 1, 0, 1);
    make_box("Near", {0, 0, -3}, Vec3(2), red);
    make_box("Far", Vec3(0), Vec3(4), green);
    const Framebuffer& frame = draw();
    const float front = Lighting{}.brightness({0, 0, -1});
    EXPECT_TRUE(near_color(frame.pixel(kCx, kCy), shaded(red, front)));
    EXPECT_TRUE(near_color(frame.pixel(kCx + 9, kCy), shaded(green, front)));
}

TEST_F(SceneRender, GeometryBehindTheCameraIsClippedAtTheNearPlane) {
    // A floor under the camera that runs from behind it to far ahead: unclipped, the part
    // behind would be flipped over the top of the picture.
    make_camera();
    make_box("Floor", {0, -1.5f, 0}, {6, 0.2f, 40}, {1, 1, 1, 1});
    const Framebuffer& frame = draw();
    EXPECT_NE(frame.pixel(kCx, 2), kClear);
    EXPECT_NE(frame.pixel(0, 0), kClear);
    for (int y = kCy + 2; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(frame.pixel(x, y), kClear) << x << ", " << y;
        }
    }
}

TEST_F(SceneRender, CamerasDrawInDepthOrderIntoTheirRects) {
    make_camera({0, 0, 1, 1});
    engine::Camera& right = make_camera({1, 0, 0, 1});
    right.set_depth(1);
    right.set_rect({0.5f, 0.0f, 0.5f, 1.0f});
    const Framebuffer& frame = draw();
    EXPECT_EQ(frame.pixel(kCx - 1, kCy), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(frame.pixel(kCx, kCy), (Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace frontend

namespace frontend {
namespace {

// A face turned away from the camera lies behind the box's own front faces; where their
// depths round alike along a shared edge it must still not show through.
TEST_F(SceneRender, AnOpaqueBoxShowsOnlyTheFacesTurnedToTheCamera) {
    make_camera();
    const Vec4 color(0.1f, 0.9f, 0.1f, 1.0f);
    engine::MeshRenderer& box = make_box("Box", Vec3(0.0f), Vec3(1.0f), color);
    const Lighting light;
    const Vec3 eye(0.0f, 0.0f, -10.0f);
    for (int turn = 0; turn < 25; ++turn) {
        // Unturned off the axis first (a case that showed a back face at an edge), then turned.
        const float t = static_cast<float>(turn);
        box.transform().set_position(turn == 0 ? Vec3(1.0f, 0.0f, -6.0f) : Vec3(0.3f, -0.2f, 0.0f));
        box.transform().set_local_scale(Vec3(turn == 0 ? 1.0f : 3.0f));
        box.transform().set_euler_angles(Vec3(17.0f, 29.0f, 11.0f) * t);
        const float half = box.transform().local_scale().x / 2.0f;
        std::vector<Rgba8> front;
        for (const Vec3 axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
            for (const float sign : {1.0f, -1.0f}) {
                const Vec3 normal = box.transform().rotation() * (axis * sign);
                const Vec3 face = box.transform().position() + normal * half;
                if (glm::dot(normal, face - eye) < 0.0f) {
                    front.push_back(shaded(color, light.brightness(normal)));
                }
            }
        }
        for (const int scale : {1, 3}) {
            const Framebuffer& fb = draw(kWidth * scale, kHeight * scale);
            for (int y = 0; y < fb.height; ++y) {
                for (int x = 0; x < fb.width; ++x) {
                    const Rgba8 c = fb.pixel(x, y);
                    const bool is_front = std::any_of(front.begin(), front.end(), [&](Rgba8 f) {
                        return std::abs(c.r - f.r) <= 2 && std::abs(c.g - f.g) <= 2 &&
                               std::abs(c.b - f.b) <= 2;
                    });
                    ASSERT_TRUE(c == kClear || is_front)
                        << "turn " << turn << ": pixel " << x << ", " << y << " is "
                        << ::testing::PrintToString(c);
                }
            }
        }
    }
}

// A mirroring scale turns the winding of the box's faces over; it must still show the faces
// turned to the camera, so the mirrored box looks as the unmirrored one (the unit box is
// symmetric), edges aside.
TEST_F(SceneRender, AMirroredBoxShowsTheSameFacesAsTheUnmirroredOne) {
    make_camera();
    engine::MeshRenderer& box =
        make_box("Box", Vec3(0.3f, -0.2f, 0.0f), Vec3(3.0f), Vec4(0.1f, 0.9f, 0.1f, 1.0f));
    box.transform().set_euler_angles(Vec3(30.0f, 40.0f, 10.0f));
    const Framebuffer plain = draw();
    box.transform().set_local_scale(Vec3(-3.0f, 3.0f, 3.0f));
    const Framebuffer& mirrored = draw();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            differing += near_color(mirrored.pixel(x, y), plain.pixel(x, y), 2) ? 0 : 1;
        }
    }
    EXPECT_LE(differing, 8);
}

}  // namespace
}  // namespace frontend
