#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "water/water_autoplay.hpp"

namespace engine {
class World;
class FixedStep;
}  // namespace engine

namespace kelvadon {

// The program's water mode (--mode water): it waits for the launch cover to open the water
// scene "Vessira"; with autoplay it solves the levels there by tapping the bottles; with a level
// count it is finished once that many levels have been won.
class WaterMode {
  public:
    WaterMode(bool autoplay, std::optional<int> levels);

    // Call before each frame of the world.
    void before_frame(engine::World& world);

    // The water scene has arrived.
    bool opened() const { return opened_; }
    // Levels won (the water level number gone up) since the scene opened.
    int levels_won() const;
    // True once the level count has been reached; never without a count.
    bool finished() const;

  private:
    bool autoplay_;
    std::optional<int> levels_;
    bool opened_ = false;
    int start_level_ = 0;
    WaterAutoplay player_;
};

// Runs `world` headless in the water mode: a frame of `clock` after another, calling
// `before_frame` (input replay, say) and then the mode before each, until the mode is finished
// or `max_frames` have run. Returns the frames run.
std::int64_t run_water_headless(
    engine::World& world, WaterMode& mode, engine::FixedStep& clock, std::int64_t max_frames,
    const std::function<void(engine::World&, std::int64_t)>& before_frame = {});

// Frames a headless autoplay run with a level count may take before it gives up: an hour of
// game time at 60 Hz.
inline constexpr std::int64_t kWaterAutoplayFrameCap = 60LL * 60 * 60;

}  // namespace kelvadon
