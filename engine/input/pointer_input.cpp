/*
 * Turns pointer events into per-frame state that game code can poll. press, drag and release only
 * queue an event; run clears the previous frame's flags, takes the whole queue and applies it in
 * order, and the query methods read the result. queue_mutex_ guards the queue alone, so pointer
 * state should be read on the thread that calls run. The static Input functions at the end forward
 * to the PointerInput of the current world.
 */
#include "engine/input/pointer_input.hpp"

#include <algorithm>

#include "engine/scene/world.hpp"

namespace engine::input {

PointerInput::PointerInput(World& /*world*/) {}

void PointerInput::queue(PointerEvent event) {
    std::lock_guard lock(queue_mutex_);
    queue_.push_back(event);
}

void PointerInput::press(Vec2 screen_px, int pointer_id) {
    queue({PointerEventKind::Press, pointer_id, screen_px});
}

void PointerInput::drag(Vec2 screen_px, int pointer_id) {
    queue({PointerEventKind::Drag, pointer_id, screen_px});
}

void PointerInput::release(Vec2 screen_px, int pointer_id) {
    queue({PointerEventKind::Release, pointer_id, screen_px});
}

void PointerInput::release_all() {
    // Reads the state as the queue will leave it: a press queued now is released too.
    std::vector<std::pair<int, Vec2>> down;
    for (const Pointer& p : pointers_) {
        if (p.down) {
            down.emplace_back(p.id, p.position);
        }
    }
    // The lock is held from the replay to the last push, so no event can slip in between and make
    // the list of held pointers out of date.
    std::lock_guard lock(queue_mutex_);
    // Replays the queue over the held pointers. With pointer 0 held and "release 0, press 1"
    // queued, only pointer 1 is left to release. Positions follow the events too, so the added
    // release causes no movement of its own.
    for (const PointerEvent& e : queue_) {
        auto it = std::find_if(down.begin(), down.end(),
                               [&](const auto& d) { return d.first == e.pointer_id; });
        if (e.kind == PointerEventKind::Release) {
            if (it != down.end()) {
                down.erase(it);
            }
        } else if (it != down.end()) {
            it->second = e.position;
        } else if (e.kind == PointerEventKind::Press) {
            down.emplace_back(e.pointer_id, e.position);
        }
    }
    for (const auto& [id, position] : down) {
        queue_.push_back({PointerEventKind::Release, id, position});
    }
}

PointerInput::Pointer* PointerInput::find(int pointer_id) {
    for (Pointer& p : pointers_) {
        if (p.id == pointer_id) {
            return &p;
        }
    }
    return nullptr;
}

const PointerInput::Pointer* PointerInput::find(int pointer_id) const {
    return const_cast<PointerInput*>(this)->find(pointer_id);
}

// Use the reference before pointers_ next changes, as adding or erasing entries may invalidate it.
PointerInput::Pointer& PointerInput::find_or_add(int pointer_id) {
    if (Pointer* p = find(pointer_id)) {
        return *p;
    }
    pointers_.push_back(Pointer{pointer_id});
    return pointers_.back();
}

void PointerInput::run(FramePhase /*phase*/) {
    // Pointers released in the previous frame are gone; the frame flags start afresh.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
    for (Pointer& p : pointers_) {
        // Released pointers are erased at the start of a run and not when the release is applied,
        // so their ended flag can be read for one whole frame.
        p.began = p.ended = p.moved = false;
        p.delta = Vec2(0.0f);
    }
    frame_events_.clear();

    std::vector<PointerEvent> events;
    {
        std::lock_guard lock(queue_mutex_);
        // Swapping keeps the lock short. An event queued after this point waits for the next run.
        events.swap(queue_);
    }
    for (const PointerEvent& event : events) {
        apply(event);
    }
}

void PointerInput::apply(const PointerEvent& event) {
    const bool fresh = find(event.pointer_id) == nullptr;
    Pointer& p = find_or_add(event.pointer_id);
    // A pointer seen for the first time takes the event's position; otherwise its first drag would
    // count as a jump from the default position.
    if (fresh) {
        p.position = event.position;
    }
    switch (event.kind) {
        case PointerEventKind::Press:
            if (p.down) {
                // A second press without a release: end the first one where it is.
                p.down = false;
                p.ended = true;
                // The added release is recorded ahead of the new press, so a reader of
                // frame_events_ sees the first press end before the second begins.
                frame_events_.push_back({PointerEventKind::Release, p.id, p.position});
            }
            // A touch begins with no movement.
            p.position = event.position;
            p.down = true;
            p.began = true;
            break;
        case PointerEventKind::Drag:
            if (event.position != p.position) {
                // Movement adds up over the frame. Drags from x = 10 to 14 and back to 10 leave a
                // delta of 0, yet moved stays true.
                p.delta += event.position - p.position;
                p.position = event.position;
                p.moved = true;
            }
            break;
        case PointerEventKind::Release:
            if (!p.down) {
                // Returning here, not breaking, keeps a release without a press out of
                // frame_events_ and leaves mouse_position_ alone.
                return;
            }
            if (event.position != p.position) {
                p.delta += event.position - p.position;
                p.position = event.position;
                p.moved = true;
            }
            // began is left as it is: a press and release applied in the same run set both flags,
            // so a very quick tap is seen by both the down and the up query.
            p.down = false;
            p.ended = true;
            break;
    }
    if (p.id == 0) {
        // Kept apart from the pointer entry, so the mouse position can still be read after pointer
        // 0 is released and erased.
        mouse_position_ = p.position;
    }
    frame_events_.push_back(event);
}

bool PointerInput::pointer_down_this_frame(int pointer_id) const {
    const Pointer* p = find(pointer_id);
    return p != nullptr && p->began;
}

bool PointerInput::pointer_held(int pointer_id) const {
    const Pointer* p = find(pointer_id);
    return p != nullptr && p->down;
}

bool PointerInput::pointer_up_this_frame(int pointer_id) const {
    const Pointer* p = find(pointer_id);
    return p != nullptr && p->ended;
}

// For an unknown pointer, position is left untouched and the result is false.
bool PointerInput::pointer_position(int pointer_id, Vec2& position) const {
    const Pointer* p = find(pointer_id);
    if (p == nullptr) {
        return false;
    }
    position = p->position;
    return true;
}

// Touches that ended this frame still count, so a caller looping over the indexes gets to see
// their last phase. touch must skip the same entries as this count, or the indexes would not
// match.
int PointerInput::touch_count() const {
    return static_cast<int>(std::count_if(pointers_.begin(), pointers_.end(),
                                          [](const Pointer& p) { return p.down || p.ended; }));
}

// The index is a place among this frame's touches and can shift when an earlier one is erased;
// follow a finger by its id. An index out of range, negative ones included, gives a default Touch.
Touch PointerInput::touch(int index) const {
    int i = 0;
    for (const Pointer& p : pointers_) {
        if (!p.down && !p.ended) {
            continue;
        }
        if (i++ == index) {
            TouchPhase phase = TouchPhase::Stationary;
            // The order of the tests sets which phase wins: a touch that both began and moved in
            // this frame reads as Began.
            if (p.ended) {
                phase = TouchPhase::Ended;
            } else if (p.began) {
                phase = TouchPhase::Began;
            } else if (p.moved) {
                phase = TouchPhase::Moved;
            }
            return Touch{p.id, p.position, p.delta, phase};
        }
    }
    return Touch{};
}

// --- Input ----------------------------------------------------------------------------------

namespace {

// Null when there is no current world, in which case the Input functions below answer false, zero
// or a default Touch.
PointerInput* current_input() {
    return World::has_current() ? &World::current().system<PointerInput>() : nullptr;
}

}  // namespace

bool Input::get_mouse_button_down(int button) {
    auto* in = current_input();
    return in != nullptr && in->mouse_button_down(button);
}

bool Input::get_mouse_button(int button) {
    auto* in = current_input();
    return in != nullptr && in->mouse_button(button);
}

bool Input::get_mouse_button_up(int button) {
    auto* in = current_input();
    return in != nullptr && in->mouse_button_up(button);
}

Vec2 Input::mouse_position() {
    auto* in = current_input();
    return in != nullptr ? in->mouse_position() : Vec2(0.0f);
}

int Input::touch_count() {
    auto* in = current_input();
    return in != nullptr ? in->touch_count() : 0;
}

Touch Input::get_touch(int index) {
    auto* in = current_input();
    return in != nullptr ? in->touch(index) : Touch{};
}

}  // namespace engine::input
