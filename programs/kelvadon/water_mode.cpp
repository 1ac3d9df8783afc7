#include "programs/kelvadon/water_mode.hpp"

#include "app/root/sgame.hpp"
#include "app/root/vessira.hpp"
#include "engine/host/fixed_step.hpp"
#include "engine/scene/world.hpp"
#include "water/game_pl.hpp"

namespace kelvadon {

WaterMode::WaterMode(bool autoplay, std::optional<int> levels)
    : autoplay_(autoplay), levels_(levels) {}

void WaterMode::before_frame(engine::World& world) {
    if (!opened_) {
        // The launch cover opens the water scene; the saved values are bound by then.
        if (world.scenes().get_scene_by_name("Vessira") == nullptr ||
            SGame::Instance() == nullptr) {
            return;
        }
        start_level_ = Vessira::LevelNum();
        opened_ = true;
        return;
    }
    if (autoplay_ && !finished()) {
        player_.BeforeFrame(world);
    }
}

int WaterMode::levels_won() const {
    if (!opened_) {
        return 0;
    }
    return Vessira::LevelNum() - start_level_;
}

bool WaterMode::finished() const {
    return levels_.has_value() && levels_won() >= *levels_;
}

std::int64_t run_water_headless(
    engine::World& world, WaterMode& mode, engine::FixedStep& clock, std::int64_t max_frames,
    const std::function<void(engine::World&, std::int64_t)>& before_frame) {
    std::int64_t frame = 0;
    for (; frame < max_frames && !mode.finished(); ++frame) {
        if (before_frame) {
            before_frame(world, frame);
        }
        mode.before_frame(world);
        world.step(clock.next_delta());
    }
    return frame;
}

}  // namespace kelvadon
