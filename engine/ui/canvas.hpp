#pragma once

#include "engine/render/camera.hpp"
#include "engine/scene/change_serial.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn over everything, in screen pixels
    ScreenSpaceCamera,   // placed in front of a camera, filling its view
    WorldSpace,          // a rect in the world, sized by its own RectTransform
};

// The root of a UI tree: the graphics below it are drawn and hit as one batch, ordered
// against other canvases by render mode (camera and world canvases before overlay ones) and
// then sort order. A canvas below another canvas belongs to the outer one unless it overrides
// the sorting, in which case it is a batch of its own with its own sort order.
//
// The root rect of a screen-space canvas covers the screen: Screen size / scale factor in
// canvas units, the scale factor coming from a CanvasScaler on the same object (1 without).
// A ScreenSpaceCamera canvas without a camera is placed like an overlay one.
class Canvas : public ComponentBase<Canvas> {
  public:
    bool part_of_view() const override { return true; }
    RenderMode render_mode() const { return render_mode_; }
    void set_render_mode(RenderMode mode) { ChangeSerial::assign(render_mode_, mode); }
    int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { ChangeSerial::assign(sort_order_, order); }
    bool override_sorting() const { return override_sorting_; }
    void set_override_sorting(bool value) { ChangeSerial::assign(override_sorting_, value); }
    // The camera of a ScreenSpaceCamera canvas, and the camera that sees a WorldSpace canvas
    // for pointer hits (the main camera when unset).
    Camera* world_camera() const { return world_camera_.get(); }
    void set_world_camera(Camera* camera) {
        if (world_camera_.get() != camera) {
            world_camera_ = camera;
            ChangeSerial::note();
        }
    }
    // How far ahead of its camera a ScreenSpaceCamera canvas is placed.
    float plane_distance() const { return plane_distance_; }
    void set_plane_distance(float distance) { ChangeSerial::assign(plane_distance_, distance); }

    // No enabled canvas above this one.
    bool is_root_canvas() const;
    // The outermost enabled canvas of this tree (this one if root).
    const Canvas& root_canvas() const;
    // This canvas's batch: itself if root or overriding sorting, else its parent's.
    const Canvas& sorting_canvas() const;
    bool is_screen_space() const { return render_mode_ != RenderMode::WorldSpace; }

    // Screen pixels per canvas unit.
    float scale_factor() const;
    // Used when there is no CanvasScaler.
    void set_scale_factor(float factor) {
        ChangeSerial::assign(scale_factor_, factor > 0.0f ? factor : 1.0f);
    }
    // The size of the root rect of a screen-space canvas, in canvas units.
    Vec2 size() const;

    RectTransform* rect_transform() const { return rect_transform_of(game_object()); }

    void awake() override;
    void visit_refs(RefVisitor& visitor) override { visitor(world_camera_); }

    // The screen size in pixels, as the canvases use it.
    static Vec2 screen_size();

  private:
    RenderMode render_mode_ = RenderMode::ScreenSpaceOverlay;
    int sort_order_ = 0;
    bool override_sorting_ = false;
    Ref<Camera> world_camera_;
    float plane_distance_ = 100.0f;
    float scale_factor_ = 1.0f;
};

enum class ScaleMode {
    ConstantPixelSize,    // a fixed scale factor
    ScaleWithScreenSize,  // scaled so that the reference resolution fits the screen
};
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // between matching the width (0) and the height (1), on a log scale
    Expand,              // the whole reference resolution stays on screen
    Shrink,              // the reference resolution covers the whole screen
};

// Sets the scale factor of the canvas on its object.
class CanvasScaler : public ComponentBase<CanvasScaler> {
  public:
    bool part_of_view() const override { return true; }
    ScaleMode ui_scale_mode() const { return mode_; }
    void set_ui_scale_mode(ScaleMode mode) { ChangeSerial::assign(mode_, mode); }
    float scale_factor() const { return scale_factor_; }
    void set_scale_factor(float factor) {
        ChangeSerial::assign(scale_factor_, factor > 0.0f ? factor : 1.0f);
    }
    Vec2 reference_resolution() const { return reference_resolution_; }
    void set_reference_resolution(Vec2 resolution) {
        ChangeSerial::assign(reference_resolution_, resolution);
    }
    ScreenMatchMode screen_match_mode() const { return match_mode_; }
    void set_screen_match_mode(ScreenMatchMode mode) { ChangeSerial::assign(match_mode_, mode); }
    float match_width_or_height() const { return match_; }
    void set_match_width_or_height(float match);

    // The factor for a screen of `screen` pixels.
    float compute_scale_factor(Vec2 screen) const;

  private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scale_factor_ = 1.0f;
    Vec2 reference_resolution_{800.0f, 600.0f};
    ScreenMatchMode match_mode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    // The last blend of width and height worked out, asked for by every rect every frame.
    struct Blend {
        Vec2 ratio{0.0f};
        float match = -1.0f;
        float factor = 1.0f;
    };
    mutable Blend last_blend_;
};

// Fades and locks a subtree: its alpha multiplies the colours of every graphic below (down
// through nested groups), interactable off makes every control below non-interactable, and
// blocks_raycasts off lets pointer hits pass through the graphics below. A group that ignores
// parent groups starts the chain afresh.
class CanvasGroup : public ComponentBase<CanvasGroup> {
  public:
    bool part_of_view() const override { return true; }
    float alpha() const { return alpha_; }
    void set_alpha(float alpha);
    bool interactable() const { return interactable_; }
    void set_interactable(bool value) { interactable_ = value; }
    bool blocks_raycasts() const { return blocks_raycasts_; }
    void set_blocks_raycasts(bool value) { blocks_raycasts_ = value; }
    bool ignore_parent_groups() const { return ignore_parent_groups_; }
    void set_ignore_parent_groups(bool value) {
        ChangeSerial::assign(ignore_parent_groups_, value);
    }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
    bool ignore_parent_groups_ = false;
};

// What the enabled canvas groups from an object up to the root (or to a group that ignores
// its parents) add up to.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;

    // The state below a group, starting from this one above it.
    GroupState under(const CanvasGroup& group) const;
};
GroupState group_state_of(const GameObject& object);

// Clips drawing and pointer hits of everything below it (itself included) to its rect.
class RectMask : public ComponentBase<RectMask> {
  public:
    bool part_of_view() const override { return true; }
};

}  // namespace engine::ui
