#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

class Graphic;

// What a pointer hit on the UI: the topmost graphic that takes hits at a screen point.
struct RaycastResult {
    Ref<Graphic> graphic;
    Ref<GameObject> game_object;
    int sort_order = 0;
    int depth = 0;  // place in draw order: higher is drawn later, on top
    Vec2 screen_position{0.0f};

    bool is_valid() const { return static_cast<bool>(game_object); }
};

// One pointer (the mouse, or a finger) as the UI event system sees it, passed to handlers.
struct PointerEventData {
    int pointer_id = 0;
    Vec2 position{0.0f};        // now, in screen pixels
    Vec2 delta{0.0f};           // since the last event of this pointer
    Vec2 press_position{0.0f};  // where it went down
    bool pressed = false;
    bool dragging = false;
    // A click is delivered only while this holds: a drag that another object takes ends it.
    bool eligible_for_click = false;
    Ref<GameObject> pointer_press;      // the object that took the down (or the click handler)
    Ref<GameObject> raw_pointer_press;  // the object hit at the press
    Ref<GameObject> pointer_drag;       // the object taking the drag events
    Ref<GameObject> pointer_enter;      // the object under the pointer
    RaycastResult pointer_current_raycast;
    RaycastResult pointer_press_raycast;
};

// Interfaces that components implement (alongside their component base) to receive pointer
// events. The event goes to the first object, from the one hit up through its parents, that
// has an active and enabled component implementing the interface, and then to every such
// component on that object.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void on_pointer_down(const PointerEventData& data) = 0;
};
// Sent to the object that took the down, when the pointer is released.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void on_pointer_up(const PointerEventData& data) = 0;
};
// Sent on release when the press and the release are on the same click handler.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void on_pointer_click(const PointerEventData& data) = 0;
};
// Entering and leaving: sent to each object with a handler along the hierarchy, when the
// object under a pointer changes.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void on_pointer_enter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void on_pointer_exit(const PointerEventData& data) = 0;
};
// Sent at the press to the object that will take the drag.
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void on_initialize_potential_drag(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void on_begin_drag(const PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void on_drag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void on_end_drag(const PointerEventData& data) = 0;
};
// Sent to the object under a pointer released at the end of a drag.
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void on_drop(const PointerEventData& data) = 0;
};

}  // namespace engine::ui
