#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/pointer_input.hpp"
#include "engine/ui/event_data.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

class Graphic;
class RectTransform;

// Delivers the pointer events of each frame to the UI handlers, in the pointer-input step,
// right after the pointer state is updated. Made with the first canvas (or on first use).
//
// At each event the graphics are hit-tested at the pointer: every active graphic with
// raycast_target whose screen rect holds the point, inside every RectMask above it, and not
// below a CanvasGroup that lets hits through. The topmost one is hit: highest canvas first
// (overlay over camera and world canvases, then sort order), then the latest in draw order.
// Its alpha plays no part.
//
// Press: the down event goes to the first object from the hit one up with a down handler;
// that object (or, failing one, the first click handler up the chain) is the press object.
// The first drag handler up the chain is told it may be dragged.
// Move while down: the first move of at least the drag threshold (0 px: any move) begins the
// drag; each move after sends drag. If the drag object is not the press object, the press
// ends there: the press object gets its up and no click follows.
// Release: up goes to the press object; click goes to it if the first click handler up from
// the object under the release is that same object; drop goes to the object under the
// release, and end-drag to the drag object.
// Enter and exit follow the object under each pointer while it is down; a release exits.
// Pointers with different ids are entirely separate.
class EventSystem final : public System {
  public:
    // A click as delivered: the object that took it, and how many UI listeners ran because of
    // it (the test host's proof that a control is wired to something).
    struct Click {
        Ref<const GameObject> target;
        std::string target_path;
        std::int64_t frame = -1;
        std::uint64_t listener_calls = 0;
    };

    explicit EventSystem(World& world);
    static std::vector<FramePhase> phases() { return {FramePhase::PointerInput}; }
    // The event system of the current world.
    static EventSystem& current();

    // A disabled event system delivers nothing (screens lock input during transitions).
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    // Pixels a pointer must move from its press position before a drag begins.
    float drag_threshold() const { return drag_threshold_; }
    void set_drag_threshold(float pixels) { drag_threshold_ = pixels < 0.0f ? 0.0f : pixels; }

    // The topmost graphic taking hits at a screen point.
    RaycastResult raycast(Vec2 screen_px);
    // Every graphic taking hits at the point, topmost first.
    std::vector<RaycastResult> raycast_all(Vec2 screen_px);

    // Whether pointer `pointer_id` is over a UI graphic that takes hits, where it was last
    // seen (still there in the frame it is released).
    bool is_pointer_over_game_object(int pointer_id = 0);
    // The state of a pointer, while it is known.
    const PointerEventData* pointer_data(int pointer_id) const;

    // The last click delivered; frame -1 before the first.
    const Click& last_click() const { return last_click_; }

    void run(FramePhase phase) override;

  private:
    PointerEventData& data_for(int pointer_id);
    void process(const input::PointerEvent& event);
    void press(PointerEventData& data);
    void move(PointerEventData& data, Vec2 position);
    void release(PointerEventData& data);
    void update_hover(PointerEventData& data, GameObject* target);

    struct Pointer {
        PointerEventData data;
        std::int64_t last_event_frame = -1;
    };

    World& world_;
    bool enabled_ = true;
    float drag_threshold_ = 0.0f;
    std::vector<Pointer> pointers_;  // in order first seen
    Click last_click_;
};

// The screen-pixel centre of an object's rect, where a tap lands on it (the test host's
// "click this button"). Projects through the canvas camera for camera and world canvases.
Vec2 screen_center(const RectTransform& node);
// The same for an object with a rect node; (0, 0) for one without.
Vec2 screen_center(const GameObject& object);
// The four screen-pixel corners of an object's rect: bottom-left, top-left, top-right,
// bottom-right.
std::array<Vec2, 4> screen_corners(const RectTransform& node);
// The point of the node's plane under a screen point, in the node's local space (where rect()
// is). False when the plane is edge-on to the camera or behind it.
bool screen_point_to_local_point(const RectTransform& node, Vec2 screen_px, Vec2& local);

}  // namespace engine::ui
