/*
 * Pairs each pointer's press with its release and reports the pair as a swipe when it went far
 * enough, quickly enough. The detector's update feeds the frame's pointer events to the tracker,
 * which keeps the open presses between frames. Swipes are gathered first and emitted once all the
 * frame's events are handled.
 */
#include "engine/ui/swipe_detector.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/pointer_input.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"

namespace engine::ui {

void SwipeTracker::press(int pointer_id, Vec2 position, Micros now) {
    // Dropping an earlier press of the same id keeps at most one entry per pointer, so a release
    // can't match a stale start.
    cancel(pointer_id);
    presses_.push_back({pointer_id, position, now});
}

void SwipeTracker::cancel(int pointer_id) {
    std::erase_if(presses_, [&](const Press& p) { return p.pointer_id == pointer_id; });
}

std::optional<Swipe> SwipeTracker::release(int pointer_id, Vec2 position, Micros now) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointer_id == pointer_id; });
    if (it == presses_.end()) {
        return std::nullopt;
    }
    // Copied because the erase invalidates the iterator. Erasing before the tests below means a
    // gesture that fails them is forgotten too.
    const Press press = *it;
    presses_.erase(it);
    const Vec2 delta = position - press.position;
    const Micros duration = now - press.time;
    // Both limits are inclusive: with the default settings, 50 pixels in exactly 0.5 seconds is a
    // swipe.
    if (glm::length(delta) < settings_.min_distance_px || duration > settings_.max_duration) {
        return std::nullopt;
    }
    Swipe swipe;
    swipe.pointer_id = pointer_id;
    swipe.start = press.position;
    swipe.end = position;
    swipe.duration = duration;
    // A tie counts as vertical: a movement of (60, 60) is Up, while (-80, 30) is Left.
    if (std::abs(delta.x) > std::abs(delta.y)) {
        swipe.direction = delta.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    } else {
        swipe.direction = delta.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
    }
    return swipe;
}

void SwipeDetector::update() {
    auto& input = world().system<input::PointerInput>();
    // One time serves the whole frame, so a press and release within it give a duration of 0.
    const Micros now = world().time().real_time;
    std::vector<Swipe> swipes;
    // Events in the order they came, so that a press and release in one frame still count.
    for (const input::PointerEvent& event : input.frame_events()) {
        switch (event.kind) {
            case input::PointerEventKind::Press: {
                const bool over_ui =
                    ignore_over_ui_ &&
                    world().system<EventSystem>().raycast(event.position).is_valid();
                if (over_ui) {
                    // Also drops any older press of this id, so the coming release finds nothing
                    // and yields no swipe.
                    tracker_.cancel(event.pointer_id);
                } else {
                    tracker_.press(event.pointer_id, event.position, now);
                }
                break;
            }
            case input::PointerEventKind::Release:
                if (auto swipe = tracker_.release(event.pointer_id, event.position, now)) {
                    swipes.push_back(*swipe);
                }
                break;
            case input::PointerEventKind::Drag:
                break;
        }
    }
    for (const Swipe& swipe : swipes) {
        World::guarded("swipe", [&] { swiped.emit(swipe); });
    }
}

}  // namespace engine::ui
