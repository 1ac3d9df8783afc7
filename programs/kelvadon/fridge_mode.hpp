#pragma once

#include <optional>

#include "programs/kelvadon/level_goal.hpp"

namespace engine {
class World;
}  // namespace engine

class FridgeAutoplay;

namespace kelvadon {

// The program's fridge mode with autoplay (--autoplay in the fridge mode): the built-in player
// plays the levels through the pointer, reporting to its level goal (--levels).
class FridgeMode {
  public:
    FridgeMode(engine::World& world, std::optional<int> levels);

    // Call before each frame of the world.
    void before_frame(engine::World& world);

    const LevelGoal& goal() const { return goal_; }
    LevelGoal& goal() { return goal_; }

  private:
    FridgeAutoplay* player_;
    LevelGoal goal_;
};

}  // namespace kelvadon
