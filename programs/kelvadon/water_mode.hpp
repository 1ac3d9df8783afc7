#pragma once

#include <optional>

#include "programs/kelvadon/level_goal.hpp"
#include "water/water_autoplay.hpp"

namespace engine {
class World;
}  // namespace engine

namespace kelvadon {

// The program's water mode (--mode water): it waits for the launch cover to open the water
// scene "Vessira"; with autoplay it solves the levels there by tapping the bottles, reporting
// to its level goal (--levels).
class WaterMode {
  public:
    WaterMode(bool autoplay, std::optional<int> levels);

    // Call before each frame of the world.
    void before_frame(engine::World& world);

    // The water scene has arrived.
    bool opened() const { return opened_; }
    const LevelGoal& goal() const { return goal_; }
    LevelGoal& goal() { return goal_; }

  private:
    bool autoplay_;
    bool opened_ = false;
    LevelGoal goal_;
    WaterAutoplay player_;
};

}  // namespace kelvadon
