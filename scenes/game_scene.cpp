/*
 * Builds the fridge scene in the current world from its loaded assets, then adds the skip button
 * and the network check.
 */
#include "scenes/game_scene.hpp"

#include "engine/assets/resources.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/fridge_scene.hpp"
#include "ui/network_check.hpp"
#include "ui/skip_button.hpp"

void BuildGameScene(engine::Scene& /*scene*/) {
    CreateFridgeScene(engine::World::current(),
                      LoadFridgeSceneAssets(*engine::Resources::current()));
    SkipButton::Build();
    NetworkCheck::Build();
}
