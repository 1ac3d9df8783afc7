/*
 * Loads the assets of the fridge level and builds the fixed objects of its scene.
 * LoadFridgeSceneAssets collects the level catalogues and settings; CreateFridgeScene takes that
 * bundle by value, moves it into the LevelManager and links the manager to the camera, lights,
 * basket row and win effect. The returned FridgeScene gives the caller the camera, row, level
 * manager and play object.
 */
#include "puzzle/scene/fridge_scene.hpp"

#include "app/root/kelvadon.hpp"
#include "engine/assets/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/content/fridge_content_check.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/clip_reward_manager.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"

FridgeSceneAssets LoadFridgeSceneAssets(engine::Resources& resources) {
    FridgeSceneAssets assets;
    assets.Levels = resources.load<AllLevels>(kFridgeCatalogue);
    assets.BonusLevels = resources.load<BonusLevelAsset>(kFridgeBonusLevels);
    // A running app root supplies the settings, copied so that the scene holds its own object;
    // without one they are loaded as a resource.
    if (Kelvadon::Instance()) {
        assets.Config = std::make_shared<const GameConfig>(Kelvadon::GameConfig());
    } else {
        assets.Config = resources.load<GameConfig>(kFridgeGameConfig);
    }
    return assets;
}

namespace {

// Bursts of colour over the fridge, hidden until a level is won.
engine::GameObject& BuildWinFx(engine::World& world) {
    engine::GameObject& fx = world.create_object("WinFx");
    const engine::Vec4 colors[] = {
        {1.0f, 0.85f, 0.2f, 1.0f}, {0.95f, 0.35f, 0.45f, 1.0f}, {0.35f, 0.8f, 0.95f, 1.0f}};
    for (int i = 0; i < 9; ++i) {
        engine::GameObject& piece = world.create_object("Piece", &fx.transform());
        // Nine pieces step from x -1.6 to 1.6 in a repeating rise of three heights: piece 0 sits
        // at y 4.2, piece 1 at 4.5, piece 2 at 4.8 and piece 3 at 4.2 again. Heights and colours
        // both follow i % 3, so each height has its own colour.
        piece.transform().set_local_position(
            {-1.6f + 0.4f * static_cast<float>(i), 4.2f + 0.3f * static_cast<float>(i % 3), -1.4f});
        piece.transform().set_local_scale(engine::Vec3(0.22f));
        piece.transform().set_local_euler_angles({0.0f, 0.0f, 45.0f});
        piece.add_component<engine::MeshRenderer>(colors[i % 3]);
    }
    fx.set_active(false);
    return fx;
}

}  // namespace

FridgeScene CreateFridgeScene(engine::World& world, FridgeSceneAssets assets) {
    FridgeScene scene;
    engine::GameObject& camera = world.create_object("MainCamera");
    scene.Camera = &camera.add_component<engine::Camera>();
    scene.Camera->set_main(true);
    scene.Camera->set_clear_color({0.55f, 0.72f, 0.85f, 1.0f});

    SceneLight& light = world.create_object("Directional Light").add_component<SceneLight>();
    SceneLight& item_light =
        world.create_object("Directional Light BoxItem").add_component<SceneLight>();

    engine::GameObject& row = world.create_object("BasketManager");
    row.add_component<engine::BoxCollider>();
    scene.Row = &row.add_component<BasketManager>();

    engine::GameObject& builder = world.create_object("LevelManager");
    LevelManager& levels = builder.add_component<LevelManager>();
    // The level and config pointers leave `assets` from here on, so later code must reach them
    // through the manager.
    levels.rewardedAllLeves = std::move(assets.Levels);
    levels.BonusLevels = std::move(assets.BonusLevels);
    levels.SetConfig(std::move(assets.Config));
    levels.AutoStart = assets.AutoStart;
    levels.MainCamera = scene.Camera;
    levels.Light = &light;
    levels.BoxItemLight = &item_light;
    levels.BasketManager = scene.Row;
    levels.WinFx = &BuildWinFx(world);
    scene.Levels = &levels;

    scene.Play = &world.create_object("GamePlay").add_component<GamePlay>();
    // Not part of the FridgeScene result; the door, for one, reaches it through
    // ClipRewardManager::Instance().
    world.create_object("ClipRewardManager").add_component<ClipRewardManager>();
    return scene;
}
