#pragma once

#include <memory>

#include "app/config/game_config.hpp"
#include "puzzle/level/level_data.hpp"

namespace engine {
class Camera;
class Resources;
class World;
}  // namespace engine

class BasketManager;
class GamePlay;
class LevelManager;

// What the fridge scene plays: the catalogue, the bonus numbers and the tuning.
struct FridgeSceneAssets {
    std::shared_ptr<AllLevels> Levels;
    std::shared_ptr<BonusLevelAsset> BonusLevels;
    std::shared_ptr<const GameConfig> Config;
    // Builds the first level on the scene's first frame.
    bool AutoStart = true;
};

// The fridge content below the current resources; the tuning of the fridge context when it is up,
// else the shipped tuning asset.
FridgeSceneAssets LoadFridgeSceneAssets(engine::Resources& resources);

// The objects of the fridge scene.
struct FridgeScene {
    GamePlay* Play = nullptr;
    LevelManager* Levels = nullptr;
    BasketManager* Row = nullptr;
    engine::Camera* Camera = nullptr;
};

// Creates the camera, the lights, the level builder, the basket row and the play controller.
FridgeScene CreateFridgeScene(engine::World& world, FridgeSceneAssets assets);
