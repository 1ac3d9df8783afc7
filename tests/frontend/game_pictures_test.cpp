// The game's own scenes drawn at the sizes the window and the screenshots use, pinned pixel for
// pixel: a change of the renderer that is meant to draw the same leaves every picture as it was.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "frontend/renderer.hpp"
#include "frontend/scene_hash.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/fridge_scene.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "water/vessira_host.hpp"

namespace {

frontend::PictureHashes& References() {
    static frontend::PictureHashes hashes(std::string(KELVADON_TESTS_DIR) +
                                          "/frontend/data/game_pictures.txt");
    return hashes;
}

void CheckBothSizes(const std::string& name, engine::World& world) {
    frontend::Renderer renderer;
    References().check(name + "_540x960", renderer.render(world, 540, 960));
    References().check(name + "_1080x1920", renderer.render(world, 1080, 1920));
}

// The largest fridge level with its first drawer tapped open and a row of it stroked full
// from the first basket.
TEST(GamePictures, FridgeLevelWithAnOpenDrawer) {
    engine::TestHost host;
    engine::Resources resources(KELVADON_CONTENT_DIR);
    engine::Resources::set_current(&resources);
    FridgeSceneAssets assets = LoadFridgeSceneAssets(resources);
    assets.AutoStart = false;
    const FridgeScene scene = CreateFridgeScene(host.world(), std::move(assets));
    host.step();
    scene.Play->Play(30);
    ASSERT_TRUE(host.step_until([&] { return scene.Play->IsStageReady; }, 600));

    BasketController& basket = *scene.Levels->BasketControllers.front();
    const glm::vec2 tap = FridgeAutoplay::BasketTapPoint(*scene.Row, basket, *scene.Levels->MainCamera);
    host.press(tap);
    host.release(tap);
    host.step();

    BaseBoxGrid& grid = *scene.Levels->baseboxGrids.front();
    BoxController& drawer = *grid.BoxController;
    const auto& collider = *drawer.get_component<engine::BoxCollider>();
    const engine::Vec3 front = drawer.transform().transform_point(
        collider.center() - engine::Vec3(0.0f, 0.0f, collider.size().z * 0.49f));
    const glm::vec2 at = glm::vec2(scene.Levels->MainCamera->world_to_screen_point(front));
    host.press(at);
    host.release(at);
    host.step();
    ASSERT_TRUE(host.step_until([&] { return drawer.IsReady; }, 600));

    host.press(grid.ColumnScreenPoint({0, 0}));
    for (int x = 1; x < grid.Model().SizeX(); ++x) {
        host.drag(grid.ColumnScreenPoint({x, 0}));
    }
    host.release(grid.ColumnScreenPoint({grid.Model().SizeX() - 1, 0}));
    host.step(30);

    CheckBothSizes("fridge_level30_open_drawer", host.world());
    engine::Resources::set_current(nullptr);
}

TEST(GamePictures, WaterLevel100AndItsSettingsScreen) {
    VessiraHost v(100);
    v.host().step(30);
    CheckBothSizes("water_level100", v.host().world());

    engine::GameObject* settings = v.host().world().find("Settings");
    ASSERT_NE(settings, nullptr);
    v.host().click(*settings);
    v.host().step(60);
    CheckBothSizes("water_settings_screen", v.host().world());
}

}  // namespace
