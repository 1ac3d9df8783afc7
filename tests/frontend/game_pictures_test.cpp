// The game's own scenes drawn at the sizes the window and the screenshots use, pinned pixel for
// pixel: a change of the renderer that is meant to draw the same leaves every picture as it was.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "engine/l10n/localization.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "frontend/renderer.hpp"
#include "frontend/scene_hash.hpp"
#include "puzzle/fridge_app.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/dirty_box.hpp"
#include "puzzle/scene/fridge_door.hpp"
#include "puzzle/scene/fridge_scene.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "ui/main_screen.hpp"
#include "water/vessira_host.hpp"

namespace {

frontend::PictureHashes& References() {
    static frontend::PictureHashes hashes(std::string(KELVADON_TESTS_DIR) +
                                          "/frontend/data/game_pictures.txt");
    return hashes;
}

// Filled on the calling thread alone and with helpers sharing the rows: the same pixels.
void CheckBothSizes(const std::string& name, engine::World& world) {
    for (const int helpers : {0, 3}) {
        frontend::RenderOptions options;
        options.fill_helpers = helpers;
        frontend::Renderer renderer(options);
        References().check(name + "_540x960", renderer.render(world, 540, 960));
        References().check(name + "_1080x1920", renderer.render(world, 1080, 1920));
    }
}

// The largest fridge level in the game as it opens, its door and first drawer tapped open and a
// row of the drawer stroked full from the basket in the middle of the row.
TEST(GamePictures, FridgeLevelWithAnOpenDrawer) {
    FridgeApp fridge;
    fridge.Play(30);
    fridge.OpenDrawer(0, fridge.CentralBasket());
    engine::TestHost& host = fridge.host();
    BaseBoxGrid& grid = fridge.grid(0);
    host.press(grid.ColumnScreenPoint({0, 0}));
    for (int x = 1; x < grid.Model().SizeX(); ++x) {
        host.step();
        host.drag(grid.ColumnScreenPoint({x, 0}));
    }
    host.step();
    host.release(grid.ColumnScreenPoint({grid.Model().SizeX() - 1, 0}));
    host.step(30);

    CheckBothSizes("fridge_level30_open_drawer", host.world());
}

// The first dirty drawer of the game tapped open, its dirt untouched, then with the left half
// of its floor wiped by a drag across it.
TEST(GamePictures, DirtyDrawerBeforeAndAfterHalfAWipe) {
    FridgeApp fridge;
    fridge.Play(13);
    fridge.OpenDrawer(0, fridge.CentralBasket());
    engine::TestHost& host = fridge.host();
    CheckBothSizes("fridge_level13_dirty_drawer", host.world());

    const DirtyBox& dirt = *fridge.grid(0).BoxController->DirtyBox;
    const auto k = dirt.MainCounters.front()->surfaces.front()->world_corners();
    const auto floor = [&](float u, float v) {
        return fridge.ScreenOf(k[0] + (k[1] - k[0]) * u + (k[3] - k[0]) * v);
    };
    host.press(floor(0.05f, 0.1f));
    for (int row = 0; row < 5; ++row) {
        const float v = 0.1f + 0.2f * static_cast<float>(row);
        for (int i = 0; i <= 5; ++i) {
            const float along = 0.08f * static_cast<float>(i);
            host.step();
            host.drag(floor(row % 2 == 0 ? 0.05f + along : 0.45f - along, v));
        }
    }
    host.step();
    host.release(floor(0.05f, 0.9f));
    host.step(5);
    CheckBothSizes("fridge_level13_dirty_drawer_half_wiped", host.world());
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

// The hall reached through the in-game Back button and its settings pop-up, in the
// right-to-left string table.
TEST(GamePictures, TheHallAndItsSettingsInArabic) {
    FridgeApp fridge;
    engine::Localization::shared().set_language("ar");
    fridge.Click(*fridge.hud().BtnBack);
    fridge.host().step(30);
    CheckBothSizes("hall_arabic", fridge.host().world());

    fridge.Click(*fridge.ui().MainScreen->SettingButton);
    fridge.host().step(30);
    CheckBothSizes("hall_settings_arabic", fridge.host().world());
}

}  // namespace
