#include "programs/kelvadon/water_mode.hpp"

#include "app/root/sgame.hpp"
#include "app/root/vessira.hpp"
#include "engine/scene/world.hpp"

namespace kelvadon {

WaterMode::WaterMode(bool autoplay, std::optional<int> levels)
    : autoplay_(autoplay), goal_(levels) {}

void WaterMode::before_frame(engine::World& world) {
    // The launch cover opens the water scene; the saved values are bound by then.
    opened_ = opened_ || (world.scenes().get_scene_by_name("Vessira") != nullptr &&
                          SGame::Instance() != nullptr);
    goal_.Observe(opened_ ? std::optional<int>(Vessira::LevelNum()) : std::nullopt,
                  world.time().time);
    if (!opened_ || !autoplay_ || goal_.Finished()) {
        return;
    }
    player_.BeforeFrame(world);
    if (!player_.StopReason().empty()) {
        goal_.Fail(player_.StopReason());
    }
}

}  // namespace kelvadon
