#pragma once

#include <optional>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/time/clock.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::ui {

enum class SwipeDirection { Left, Right, Up, Down };

struct Swipe {
    SwipeDirection direction = SwipeDirection::Right;
    int pointer_id = 0;
    Vec2 start{0.0f};  // screen pixels
    Vec2 end{0.0f};
    Micros duration = 0;
};

struct SwipeSettings {
    float min_distance_px = 50.0f;
    // Longer gestures are drags, not swipes.
    Micros max_duration = seconds_to_micros(0.5);
};

// Turns press and release points into swipes: a release at least min_distance_px from its
// press, within max_duration of it, is a swipe along the larger of the two axes of the
// movement (screen y up: Up is towards the top). Pointer ids are tracked apart.
class SwipeTracker {
  public:
    explicit SwipeTracker(SwipeSettings settings = {}) : settings_(settings) {}
    const SwipeSettings& settings() const { return settings_; }
    void set_settings(const SwipeSettings& settings) { settings_ = settings; }

    void press(int pointer_id, Vec2 position, Micros now);
    // The swipe the release completes, if any.
    std::optional<Swipe> release(int pointer_id, Vec2 position, Micros now);
    // Forgets a pointer's press (the press was taken by something else).
    void cancel(int pointer_id);

  private:
    struct Press {
        int pointer_id;
        Vec2 position;
        Micros time;
    };
    SwipeSettings settings_;
    std::vector<Press> presses_;
};

// Reports swipes on the screen through `swiped`, from the polled pointer state in its update,
// timed in real (unscaled) time. With ignore_over_ui, gestures that begin over a UI graphic
// that takes hits are not swipes.
class SwipeDetector : public ComponentBase<SwipeDetector> {
  public:
    SwipeDetector() = default;
    // A copy has its settings and no subscribers.
    SwipeDetector(const SwipeDetector& other)
        : ComponentBase(other),
          tracker_(other.tracker_.settings()),
          ignore_over_ui_(other.ignore_over_ui_) {}

    Signal<const Swipe&> swiped;

    const SwipeSettings& settings() const { return tracker_.settings(); }
    void set_settings(const SwipeSettings& settings) { tracker_.set_settings(settings); }
    bool ignore_over_ui() const { return ignore_over_ui_; }
    void set_ignore_over_ui(bool value) { ignore_over_ui_ = value; }

    void update() override;
    void on_disable() override { tracker_ = SwipeTracker(tracker_.settings()); }

  private:
    SwipeTracker tracker_;
    bool ignore_over_ui_ = false;
};

}  // namespace engine::ui
