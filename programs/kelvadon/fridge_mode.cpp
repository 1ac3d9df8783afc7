#include "programs/kelvadon/fridge_mode.hpp"

#include "app/root/kelvadon.hpp"
#include "app/root/sgame.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "ui/succ_screen.hpp"

namespace kelvadon {

FridgeMode::FridgeMode(engine::World& world, std::optional<int> levels)
    : player_(&StartFridgeAutoplay(world, levels.value_or(0))), goal_(levels) {}

void FridgeMode::before_frame(engine::World& world) {
    // The saved level is bound once the app root stands.
    // A won level counts once its success screen has been left: its coins are in the purse.
    const bool opened = world.scenes().get_scene_by_name("Game") != nullptr &&
                        SGame::Instance() != nullptr && SuccScreen::Instance() == nullptr;
    goal_.Observe(opened ? std::optional<int>(Kelvadon::LevelNum()) : std::nullopt,
                  world.time().time);
    if (!player_->Failure().empty()) {
        goal_.Fail(player_->Failure());
    }
}

}  // namespace kelvadon
