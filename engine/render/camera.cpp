/*
 * Finds cameras in the current world and converts points between world, viewport and screen.
 * Viewport space is the hub: screen conversions go through the pixel rect, world conversions
 * through the view's half extent at the point's depth plus the camera's position and rotation. The
 * combined conversions and the rays chain these steps. Results are worked out afresh on each call.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/screen.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

constexpr float kTiny = 1e-12f;

// a / b, with b kept off zero (and its sign kept) so that the result stays finite.
float safe_divide(float a, float b) {
    if (std::abs(b) < kTiny) {
        // signbit also tells -0.0 from 0.0: 1 / 0.0 gives about 1e12 and 1 / -0.0 about -1e12.
        b = std::signbit(b) ? -kTiny : kTiny;
    }
    return a / b;
}

std::vector<Camera*> enabled_cameras() {
    // Without a world, main() returns null and all_cameras() an empty list.
    if (!World::has_current()) {
        return {};
    }
    std::vector<Camera*> cameras = World::current().find_objects_of_type<Camera>();
    // erase_if keeps the remaining order, which main() relies on for "first" and all_cameras() for
    // ties.
    std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
    return cameras;
}

}  // namespace

Camera* Camera::main() {
    const std::vector<Camera*> cameras = enabled_cameras();
    for (Camera* c : cameras) {
        if (c->is_main()) {
            return c;
        }
    }
    return cameras.empty() ? nullptr : cameras.front();
}

std::vector<Camera*> Camera::all_cameras() {
    std::vector<Camera*> cameras = enabled_cameras();
    // The sort must be stable so that equal depths keep their order: depths 1, 0, 0 come out as
    // second, third, first.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

PixelRect Camera::pixel_rect() const {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    return PixelRect{rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
    if (aspect_) {
        return *aspect_;
    }
    const PixelRect pixels = pixel_rect();
    // An empty pixel rect gives 1 rather than a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Vec2 Camera::half_extent_at(float distance) const {
    // With a 60 degree field of view the half height at distance 10 is tan(30°) * 10, about 5.77.
    // An orthographic view ignores the distance, so projection_matrix() can pass 0.
    const float half_height = orthographic_
                                  ? orthographic_size_
                                  : std::tan(glm::radians(field_of_view_) * 0.5f) * distance;
    return Vec2(half_height * aspect(), half_height);
}

Mat4 Camera::view_matrix() const {
    const Transform& t = transform();
    // The inverse of the camera's placement: the point is first moved by -position, then turned
    // back by the conjugate, which inverts a unit quaternion.
    return glm::translate(glm::mat4_cast(glm::conjugate(t.rotation())), -t.position());
}

Mat4 Camera::projection_matrix() const {
    if (orthographic_) {
        const Vec2 half = half_extent_at(0.0f);
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near_clip_, far_clip_);
    }
    return glm::perspectiveLH_NO(glm::radians(field_of_view_), aspect(), near_clip_, far_clip_);
}

Vec3 Camera::world_to_viewport_point(const Vec3& world) const {
    const Vec3 local = Vec3(view_matrix() * Vec4(world, 1.0f));
    // Behind a perspective camera local.z is negative and so are the half extents, which mirrors x
    // and y about 0.5; check the sign of the returned z before using them.
    const Vec2 half = half_extent_at(local.z);
    return Vec3(safe_divide(local.x, half.x) * 0.5f + 0.5f,
                safe_divide(local.y, half.y) * 0.5f + 0.5f, local.z);
}

Vec3 Camera::viewport_to_world_point(const Vec3& viewport) const {
    const Vec2 half = half_extent_at(viewport.z);
    // Undoes world_to_viewport_point(): 0.5 maps to 0 on the axis, 1 to plus the half extent and 0
    // to minus it.
    const Vec3 local((viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y,
                     viewport.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::viewport_to_screen_point(const Vec3& viewport) const {
    const PixelRect pixels = pixel_rect();
    return Vec3(pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height,
                viewport.z);
}

Vec3 Camera::screen_to_viewport_point(const Vec3& screen) const {
    const PixelRect pixels = pixel_rect();
    // An empty pixel rect gives huge values here instead of infinities or NaN.
    return Vec3(safe_divide(screen.x - pixels.x, pixels.width),
                safe_divide(screen.y - pixels.y, pixels.height), screen.z);
}

Vec3 Camera::world_to_screen_point(const Vec3& world) const {
    return viewport_to_screen_point(world_to_viewport_point(world));
}

Vec3 Camera::screen_to_world_point(const Vec3& screen) const {
    return viewport_to_world_point(screen_to_viewport_point(screen));
}

Ray Camera::viewport_point_to_ray(const Vec3& viewport) const {
    const Vec3 on_near = viewport_to_world_point(Vec3(viewport.x, viewport.y, near_clip_));
    if (orthographic_) {
        return Ray(on_near, transform().forward());
    }
    // Through the point on the plane one unit ahead: the direction stays right even with the
    // near plane at zero distance.
    const Vec3 ahead = viewport_to_world_point(Vec3(viewport.x, viewport.y, 1.0f));
    // Measured from the camera's position, not from on_near: with the near plane at 1 the two
    // points coincide and their difference would be zero.
    return Ray(on_near, ahead - transform().position());
}

Ray Camera::screen_point_to_ray(const Vec3& screen) const {
    return viewport_point_to_ray(screen_to_viewport_point(screen));
}

}  // namespace engine
