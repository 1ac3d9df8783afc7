#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/layer_mask.hpp"
#include "engine/physics/ray.hpp"
#include "engine/scene/change_serial.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class RenderTexture;

// A part of the screen in viewport units: 0..1 across and up from the bottom-left corner.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool operator==(const ViewportRect&) const = default;
};

// A pixel rectangle on the screen, from the bottom-left corner.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class CameraClear {
    Color,      // fill with clear_color, then clear depth
    DepthOnly,  // draw over what earlier cameras drew
    Nothing,
};

// A view of the world from its object's position, looking along the object's forward (+z)
// with its up (+y) at the top of the picture. The object's scale plays no part.
//
// Coordinates:
//  - screen points are pixels from the bottom-left corner of the screen, x right, y up;
//  - viewport points are 0..1 across the camera's own rect, the same way round;
//  - the z of a screen or viewport point is the distance along the camera's forward axis from
//    the camera (so a point on the near plane has z = near_clip_plane).
// The view space of view_matrix() is left-handed like the world (+z ahead); the projection
// takes it to clip space with x, y and depth in -1..1 across the view volume.
class Camera final : public ComponentBase<Camera> {
  public:
    bool part_of_view() const override { return true; }
    // The first enabled camera on an active object marked main, in object creation order;
    // failing that the first enabled camera on an active object; or none.
    static Camera* main();
    // Enabled cameras on active objects, by depth (lower first, so drawn first), then in
    // creation order.
    static std::vector<Camera*> all_cameras();

    bool is_main() const { return is_main_; }
    void set_main(bool main) { ChangeSerial::assign(is_main_, main); }

    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool orthographic) { ChangeSerial::assign(orthographic_, orthographic); }
    // The vertical opening in degrees, for a perspective camera.
    float field_of_view() const { return field_of_view_; }
    void set_field_of_view(float degrees) { ChangeSerial::assign(field_of_view_, degrees); }
    // Half the height of the view in world units, for an orthographic camera.
    float orthographic_size() const { return orthographic_size_; }
    void set_orthographic_size(float size) { ChangeSerial::assign(orthographic_size_, size); }
    float near_clip_plane() const { return near_clip_; }
    void set_near_clip_plane(float distance) { ChangeSerial::assign(near_clip_, distance); }
    float far_clip_plane() const { return far_clip_; }
    void set_far_clip_plane(float distance) { ChangeSerial::assign(far_clip_, distance); }

    float depth() const { return depth_; }
    void set_depth(float depth) { depth_ = depth; }
    LayerMask culling_mask() const { return culling_mask_; }
    void set_culling_mask(LayerMask mask) { culling_mask_ = mask; }
    CameraClear clear_flags() const { return clear_flags_; }
    void set_clear_flags(CameraClear flags) { clear_flags_ = flags; }
    // Linear RGBA, 0..1.
    const Vec4& clear_color() const { return clear_color_; }
    void set_clear_color(const Vec4& color) { clear_color_ = color; }

    // The part of the screen this camera draws to; the whole screen unless set.
    const ViewportRect& rect() const { return rect_; }
    void set_rect(const ViewportRect& rect) { ChangeSerial::assign(rect_, rect); }
    PixelRect pixel_rect() const;
    float pixel_width() const { return pixel_rect().width; }
    float pixel_height() const { return pixel_rect().height; }
    // Width over height: of the pixel rect, unless set.
    float aspect() const;
    void set_aspect(float aspect) { ChangeSerial::assign(aspect_, aspect); }
    void reset_aspect() {
        if (aspect_) {
            aspect_.reset();
            ChangeSerial::note();
        }
    }

    // Where the camera renders: a render texture, or the screen when none.
    const std::shared_ptr<RenderTexture>& target_texture() const { return target_texture_; }
    void set_target_texture(std::shared_ptr<RenderTexture> texture) {
        target_texture_ = std::move(texture);
    }

    Mat4 view_matrix() const;
    Mat4 projection_matrix() const;

    Vec3 world_to_viewport_point(const Vec3& world) const;
    Vec3 world_to_screen_point(const Vec3& world) const;
    Vec3 viewport_to_world_point(const Vec3& viewport) const;
    Vec3 screen_to_world_point(const Vec3& screen) const;
    Vec3 screen_to_viewport_point(const Vec3& screen) const;
    Vec3 viewport_to_screen_point(const Vec3& viewport) const;
    // The ray from the near plane through the point (z is ignored): away from the camera's
    // position for a perspective camera, along forward for an orthographic one.
    Ray viewport_point_to_ray(const Vec3& viewport) const;
    Ray viewport_point_to_ray(const Vec2& viewport) const {
        return viewport_point_to_ray(Vec3(viewport, 0));
    }
    Ray screen_point_to_ray(const Vec3& screen) const;
    Ray screen_point_to_ray(const Vec2& screen) const {
        return screen_point_to_ray(Vec3(screen, 0));
    }

  private:
    // Half the width and height of the view at `distance` ahead of the camera.
    Vec2 half_extent_at(float distance) const;

    bool is_main_ = false;
    bool orthographic_ = false;
    float field_of_view_ = 60.0f;
    float orthographic_size_ = 5.0f;
    float near_clip_ = 0.3f;
    float far_clip_ = 1000.0f;
    float depth_ = 0.0f;
    LayerMask culling_mask_ = LayerMask::everything();
    CameraClear clear_flags_ = CameraClear::Color;
    Vec4 clear_color_{0.0f, 0.0f, 0.0f, 1.0f};
    ViewportRect rect_;
    std::optional<float> aspect_;
    std::shared_ptr<RenderTexture> target_texture_;
};

}  // namespace engine
