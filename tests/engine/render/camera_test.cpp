/*
 * Checks that a camera's conversions between world, viewport and screen agree with one another,
 * with its rays and with its drawing matrices. The parameterised test sends points to the screen
 * and back for both projections, over the full screen and part of it; the others compare with
 * edges worked out by hand, the choice of the main camera and the limits of the screen size.
 * Screen is static state that the cameras take their aspect from, so the fixture resets it after
 * each test.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/statics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

constexpr float kEps = 1e-3f;

void expect_near(const Vec3& actual, const Vec3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Removes from the vector to the point its part along the ray and measures the rest, which needs a
// direction of unit length. With origin 0, direction (0, 0, 1) and point (3, 4, 10), (3, 4, 0) is
// left and the distance is 5. It measures to the whole line, so points behind the origin count as
// well.
float distance_to_ray(const Ray& ray, const Vec3& point) {
    const Vec3 to = point - ray.origin;
    return glm::length(to - ray.direction * glm::dot(to, ray.direction));
}

class CameraTest : public ::testing::Test {
  protected:
    ~CameraTest() override { StaticRegistry::reset_all(); }

    Camera& camera_at(const Vec3& position, const Vec3& euler, const std::string& name = "camera") {
        GameObject& go = world.create_object(name);
        go.transform().set_position(position);
        go.transform().set_euler_angles(euler);
        return go.add_component<Camera>();
    }

    World world;
};

// The name becomes part of the test's name, where GoogleTest accepts letters, digits and
// underscores.
struct View {
    const char* name;
    bool orthographic;
    ViewportRect rect;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<View> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBackThroughTheRay) {
    const View& view = GetParam();
    // Off the origin and turned about three axes, so that a mix-up of axes or of the order of
    // moving and turning shows.
    Camera& camera = camera_at(Vec3(1, 2, -10), Vec3(10, 20, 5));
    camera.set_orthographic(view.orthographic);
    camera.set_rect(view.rect);
    // Scaling the camera's object changes nothing.
    camera.transform().set_local_scale(Vec3(3, 0.5f, 2));

    const std::vector<Vec3> points = {
        Vec3(1, 2, 0), Vec3(4, -1, 3), Vec3(-2, 5, 20),
        camera.transform().position() + camera.transform().forward() * 7.0f};
    for (const Vec3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const Vec3 screen = camera.world_to_screen_point(p);
        // Screen depth is the distance along the forward axis, not the straight distance to the
        // point. The two differ for points off the axis.
        const float ahead =
            glm::dot(p - camera.transform().position(), camera.transform().forward());
        EXPECT_NEAR(screen.z, ahead, kEps);

        const Ray ray = camera.screen_point_to_ray(Vec2(screen));
        EXPECT_LT(distance_to_ray(ray, p), kEps);
        // The distance above would also be near zero for a point behind the ray; this makes sure
        // it lies in front.
        EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.0f);
        // The ray starts on the near plane.
        EXPECT_NEAR(
            glm::dot(ray.origin - camera.transform().position(), camera.transform().forward()),
            camera.near_clip_plane(), kEps);

        expect_near(camera.screen_to_world_point(screen), p);
        const Vec3 viewport = camera.world_to_viewport_point(p);
        // Compared in pixels, where values run into the hundreds or more, so the tolerance is
        // wider than for world units.
        expect_near(camera.viewport_to_screen_point(viewport), screen, 0.01f);
        expect_near(camera.viewport_to_world_point(viewport), p);

        // The matrices for drawing put the point at the same place.
        const Vec4 clip = camera.projection_matrix() * camera.view_matrix() * Vec4(p, 1.0f);
        // Viewport coordinates run from 0 to 1 and clip coordinates from -1 to 1 over the same
        // rect: 0.5 maps to 0, and 0.75 to 0.5.
        EXPECT_NEAR(clip.x / clip.w, viewport.x * 2.0f - 1.0f, kEps);
        EXPECT_NEAR(clip.y / clip.w, viewport.y * 2.0f - 1.0f, kEps);
    }

    // The centre of the camera's rect looks straight ahead.
    const PixelRect pixels = camera.pixel_rect();
    const Ray centre =
        camera.screen_point_to_ray(Vec2(pixels.x + pixels.width / 2, pixels.y + pixels.height / 2));
    expect_near(centre.direction, camera.transform().forward());
    expect_near(centre.origin, camera.transform().position() +
                                   camera.transform().forward() * camera.near_clip_plane());
    expect_near(camera.viewport_point_to_ray(Vec2(0.5f, 0.5f)).direction,
                camera.transform().forward());
}

INSTANTIATE_TEST_SUITE_P(
    Projections, CameraRoundTrip,
    ::testing::Values(View{"perspective", false, ViewportRect{}},
                      View{"orthographic", true, ViewportRect{}},
                      View{"perspective_in_part", false, ViewportRect{0.25f, 0.1f, 0.5f, 0.4f}},
                      View{"orthographic_in_part", true, ViewportRect{0.5f, 0.5f, 0.5f, 0.5f}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(CameraTest, FrustumEdgesLandOnTheScreenEdges) {
    Screen::set_size(800, 400);
    Camera& camera = camera_at(Vec3(0), Vec3(0));
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);

    // 60 degrees high: the top edge at distance 10 is 10 tan 30 up, the right edge twice that.
    const float up = 10.0f * std::tan(glm::radians(30.0f));
    // Screen y grows upwards from 0 at the bottom, so the top edge is at 400. A point with x = 0
    // lands halfway across, at 400 of 800.
    expect_near(camera.world_to_screen_point(Vec3(0, up, 10)), Vec3(400, 400, 10));
    expect_near(camera.world_to_screen_point(Vec3(2 * up, -up, 10)), Vec3(800, 0, 10));
    expect_near(camera.world_to_viewport_point(Vec3(-2 * up, 0, 10)), Vec3(0, 0.5f, 10));

    camera.set_orthographic(true);
    // The size is half the height seen: 5 up and, at aspect 2, 10 to the side. Depth does not
    // change the position, so 3 and 30 both give edges.
    camera.set_orthographic_size(5.0f);
    expect_near(camera.world_to_screen_point(Vec3(10, 5, 3)), Vec3(800, 400, 3));
    expect_near(camera.world_to_screen_point(Vec3(-10, -5, 30)), Vec3(0, 0, 30));

    // Near and far planes sit at depth -1 and 1.
    for (bool orthographic : {false, true}) {
        camera.set_orthographic(orthographic);
        const Mat4 m = camera.projection_matrix() * camera.view_matrix();
        const Vec4 near_point = m * Vec4(0, 0, camera.near_clip_plane(), 1);
        const Vec4 far_point = m * Vec4(0, 0, camera.far_clip_plane(), 1);
        EXPECT_NEAR(near_point.z / near_point.w, -1.0f, kEps);
        EXPECT_NEAR(far_point.z / far_point.w, 1.0f, kEps);
    }

    // A set aspect overrides the screen's 800 / 400 until it is reset.
    camera.set_aspect(1.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    camera.reset_aspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(CameraTest, MainIsTheFirstMarkedCameraElseTheFirstCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = camera_at(Vec3(0), Vec3(0), "first");
    Camera& marked = camera_at(Vec3(0), Vec3(0), "marked");
    Camera& later = camera_at(Vec3(0), Vec3(0), "later");
    EXPECT_EQ(Camera::main(), &first);
    marked.set_main(true);
    later.set_main(true);
    EXPECT_EQ(Camera::main(), &marked);
    // Disabled cameras and those on inactive objects are passed over, so the choice falls to the
    // next marked one, and in the end to an unmarked one.
    marked.set_enabled(false);
    EXPECT_EQ(Camera::main(), &later);
    later.game_object().set_active(false);
    EXPECT_EQ(Camera::main(), &first);

    marked.set_enabled(true);
    first.set_depth(1.0f);
    later.game_object().set_active(true);
    const std::vector<Camera*> drawn = Camera::all_cameras();
    // Sorted by rising depth, with creation order between equals: `first` was created first, but
    // its depth of 1 puts it last.
    EXPECT_EQ(drawn, (std::vector<Camera*>{&marked, &later, &first}));
}

TEST(Screen, SizeClampsAndResetsWithTheStatics) {
    Screen::set_size(0, -4);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    Screen::set_size(1920, 1080);
    Screen::set_dpi(96.0f);
    EXPECT_FLOAT_EQ(Screen::aspect(), 1920.0f / 1080.0f);
    StaticRegistry::reset_all();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FLOAT_EQ(Screen::dpi(), Screen::kDefaultDpi);
}

}  // namespace
}  // namespace engine
