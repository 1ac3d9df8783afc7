#pragma once

#include <mutex>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/frame_phase.hpp"

namespace engine {
class World;
}

namespace engine::input {

using Vec2 = glm::vec2;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A finger on the screen (or the mouse, as pointer 0) as polled in the current frame.
struct Touch {
    int finger_id = -1;
    Vec2 position{0.0f};        // screen pixels, (0, 0) bottom-left, y up
    Vec2 delta_position{0.0f};  // moved this frame
    TouchPhase phase = TouchPhase::Stationary;
};

enum class PointerEventKind { Press, Drag, Release };

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Press;
    int pointer_id = 0;
    Vec2 position{0.0f};
};

// The platform's pointer. The host (window, test host) queues presses, moves and releases as
// they arrive; they take effect at the pointer-input step of the next frame, in the order
// queued: the polled state below changes then, and the UI event system delivers them in the
// same step. Pointer ids are kept apart, one state each; pointer 0 is also mouse button 0.
//
// The per-frame flags (button down / up, touch phases Began / Ended) hold from the step that
// processed the event until the next frame's step. A press and release queued for the same
// frame give a frame in which the button went both down and up, and is not held.
class PointerInput final : public System {
  public:
    explicit PointerInput(World& world);
    static std::vector<FramePhase> phases() { return {FramePhase::PointerInput}; }

    // Thread-safe.
    void press(Vec2 screen_px, int pointer_id = 0);
    // A move: with the pointer down, a drag; otherwise a hover of the mouse.
    void drag(Vec2 screen_px, int pointer_id = 0);
    void release(Vec2 screen_px, int pointer_id = 0);
    // Ends every pointer that is down, where it is (the app losing focus).
    void release_all();

    void run(FramePhase phase) override;

    // The events processed in this frame's step, in order.
    const std::vector<PointerEvent>& frame_events() const { return frame_events_; }

    bool pointer_down_this_frame(int pointer_id) const;
    bool pointer_held(int pointer_id) const;
    bool pointer_up_this_frame(int pointer_id) const;
    // The last position of the pointer; false when it has not been seen (or has gone).
    bool pointer_position(int pointer_id, Vec2& position) const;

    bool mouse_button_down(int button) const { return button == 0 && pointer_down_this_frame(0); }
    bool mouse_button(int button) const { return button == 0 && pointer_held(0); }
    bool mouse_button_up(int button) const { return button == 0 && pointer_up_this_frame(0); }
    Vec2 mouse_position() const { return mouse_position_; }

    // Pointers down, or released this frame, in the order they went down.
    int touch_count() const;
    Touch touch(int index) const;

  private:
    struct Pointer {
        int id = 0;
        Vec2 position{0.0f};
        Vec2 delta{0.0f};
        bool down = false;
        bool began = false;  // this frame
        bool ended = false;  // this frame
        bool moved = false;  // this frame
    };

    Pointer* find(int pointer_id);
    const Pointer* find(int pointer_id) const;
    Pointer& find_or_add(int pointer_id);
    void apply(const PointerEvent& event);
    void queue(PointerEvent event);

    std::mutex queue_mutex_;
    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> frame_events_;
    std::vector<Pointer> pointers_;  // in order of their first event
    Vec2 mouse_position_{0.0f};
};

// Polled pointer state of the current world, for game code.
class Input {
  public:
    static bool get_mouse_button_down(int button);
    static bool get_mouse_button(int button);
    static bool get_mouse_button_up(int button);
    static Vec2 mouse_position();
    static int touch_count();
    // A touch with finger_id -1 for an index out of range.
    static Touch get_touch(int index);
};

}  // namespace engine::input

namespace engine {
using input::Input;
}
