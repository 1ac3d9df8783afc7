/*
 * Runs the fridge scene over the shipped content in a test host and checks how it builds levels,
 * answers touches and cleans up after itself. Most tests share a fixture that creates the scene
 * with no level; a test then asks for one by number, which also taps the door open, and drives it
 * with pointer events or direct calls. Pointer positions come from projecting world points through
 * the scene's camera, and results are read after stepping the host, since drawers, drops and doors
 * take frames to move. The later tests go without the fixture: one times a single ghost object,
 * one plays through the whole app, and one plays through the shipped content.
 */
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_host.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/content/scene_autoplay.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/fridge_scene.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/item_controller.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "ui/ui_root.hpp"

namespace {

// The fridge scene over the shipped content, in a test host, building levels on request.
class FridgeSceneTest : public ::testing::Test {
  protected:
    // The global resources pointer is set before anything is loaded or created, and it points at a
    // member, so the destructor has to clear it. With AutoStart off, the first level is the one a
    // test asks for, not one the scene picked by itself.
    FridgeSceneTest() : resources(KELVADON_CONTENT_DIR) {
        engine::Resources::set_current(&resources);
        FridgeSceneAssets assets = LoadFridgeSceneAssets(resources);
        assets.AutoStart = false;
        BuildUIRoot(host.world());
        scene = CreateFridgeScene(host.world(), std::move(assets));
        host.step();
    }
    // The body runs before the members are destroyed, so the global never points at a dead
    // Resources. The host is declared first and therefore goes last, which means its world is torn
    // down with no current resources.
    ~FridgeSceneTest() override { engine::Resources::set_current(nullptr); }

    // Builds `level`, waits until it takes input and taps its door open.
    void Play(int level) {
        // A failed ASSERT in here returns from this helper only; the calling test carries on.
        scene.Play->Play(level);
        ASSERT_TRUE(host.step_until([this] { return scene.Play->IsStageReady; }, 100));
        FridgeConroller* door = scene.Levels->Level->fridgeController.get();
        // A level without a door is ready as soon as the stage is.
        if (door == nullptr) {
            return;
        }
        // The door is tapped at the middle of its collider's face on the local -z side, half the
        // depth from the centre.
        const auto* collider = door->get_component<engine::BoxCollider>();
        const engine::Vec3 front = door->transform().transform_point(
            collider->center() - engine::Vec3(0.0f, 0.0f, collider->size().z / 2.0f));
        const glm::vec2 at(scene.Camera->world_to_screen_point(front));
        host.press(at);
        host.step();
        host.release(at);
        host.step();
        ASSERT_TRUE(door->isDoorOpened);
        // The door already counts as opened when the tap has been handled, while its swing is
        // still running. Waiting for the tween keeps a moving door out of the test's later
        // touches.
        ASSERT_TRUE(host.step_until(
            [&] {
                return !host.world().system<engine::TweenSystem>().is_tweening(door->transform());
            },
            200));
    }

    template <class T>
    int Live() {
        return static_cast<int>(host.world().template find_objects_of_type<T>(true).size());
    }

    engine::TestHost host;
    engine::Resources resources;
    FridgeScene scene;
};

// Each expected order lists old basket indices in their new places. Bought baskets keep their own
// order and go in after the first half of the others, rounded down: with others 0, 2 and 4, one
// stands before the bought pair 1 and 3, and two after, giving 0 1 3 2 4.
TEST(ResortBaskets, BasketsWithBoughtItemsGoToTheMiddleOfTheRow) {
    struct Case {
        std::vector<bool> isNew;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{false}, {0}},
        {{true}, {0}},
        {{false, false, false, false}, {0, 1, 2, 3}},
        {{true, true, true}, {0, 1, 2}},
        // A B C D E with B and D bought: A, then B D, then C E.
        {{false, true, false, true, false}, {0, 1, 3, 2, 4}},
        // One bought basket at the front: half of the two others before it.
        {{true, false, false}, {1, 0, 2}},
        // Two others: one before, one after.
        {{false, false, true}, {0, 2, 1}},
        {{false, true, true, false, false, false}, {0, 3, 1, 2, 4, 5}},
        {{false, false, false, false, true}, {0, 1, 4, 2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelManager::ResortOrder(c.isNew), c.order)
            << "baskets: " << testing::PrintToString(c.isNew);
    }
}

TEST_F(FridgeSceneTest, TheRowIsBuiltInReverseLayoutOrderAndTapsFindTheirBasket) {
    // The first build is there to reach the level's theme; the second lays the row out from the
    // changed one.
    Play(6);
    // A theme whose root pose has a z: the row ignores it.
    scene.Levels->LevelData->LevelTheme->BasketRootPosition.z = 3.0f;
    Play(6);
    const LevelData& level = *scene.Levels->LevelData;
    const auto& layouts = level.CurrentBasketLayout->BasketLayoutList;
    const auto& baskets = scene.Levels->BasketControllers;
    // The loop indexes the layouts from the back by basket number, so a size mismatch has to stop
    // the test here. With three layouts, basket 0 comes from layout 2.
    ASSERT_EQ(baskets.size(), layouts.size());
    const float margin = level.LevelTheme->BasketMargin;
    const engine::Transform& row = scene.Row->transform();
    for (std::size_t i = 0; i < baskets.size(); ++i) {
        // Compares addresses: a basket refers to the level's own layout entry, not to an equal
        // copy.
        EXPECT_EQ(baskets[i]->BasketLayout, &layouts[layouts.size() - 1 - i]);
        // Slot i lies at m * i along the row's own axis, where the row looks taps up.
        const engine::Vec3 local = row.inverse_transform_point(baskets[i]->transform().position());
        EXPECT_NEAR(local.z, margin * static_cast<float>(i), 1e-4f) << "basket " << i;
        EXPECT_EQ(scene.Row->GetBasketByZ(local.z), baskets[i].get());
        EXPECT_EQ(baskets[i]->InLevelCount, layouts[layouts.size() - 1 - i].ItemCount());
    }
    // The row's middle stands at the theme's root position, whose z is not used.
    const engine::Vec3 middle =
        (baskets.front()->transform().position() + baskets.back()->transform().position()) / 2.0f;
    const engine::Vec3& theme_root = level.LevelTheme->BasketRootPosition;
    const engine::Vec3 root(theme_root.x, theme_root.y + scene.Levels->Config().BasketLocalDist,
                            0.0f);
    EXPECT_NEAR(glm::length(middle - root), 0.0f, 1e-4f);
    // A position one slot before the row or one past it still finds the nearest end basket instead
    // of none.
    EXPECT_EQ(scene.Row->GetBasketByZ(-margin), baskets.front().get());
    EXPECT_EQ(scene.Row->GetBasketByZ(margin * static_cast<float>(baskets.size())),
              baskets.back().get());
}

TEST_F(FridgeSceneTest, ARebuildLeavesNothingOfThePreviousLevel) {
    Play(30);
    // Play part of it: items in a drawer, a ghost prepared per placed template.
    const int total30 = scene.Levels->TotalCount;
    // Level 30's total is kept to compare with level 1's, so that a counter left over from the old
    // build would show.
    ASSERT_GT(total30, 0);
    BasketController& first = *scene.Levels->BasketControllers.front();
    scene.Row->BasketScaleUp(first);
    BaseBoxGrid& grid = *scene.Levels->baseboxGrids.front();
    bool swallow = false;
    // The touch goes straight to the drawer's controller, without the pointer or the camera.
    grid.BoxController->OnTouchDown({}, swallow);
    ASSERT_TRUE(host.step_until([&] { return grid.BoxController->IsReady; }, 200));
    host.press(grid.ColumnScreenPoint({0, 0}));
    host.drag(grid.ColumnScreenPoint({grid.Model().SizeX() - 1, 0}));
    host.release(grid.ColumnScreenPoint({grid.Model().SizeX() - 1, 0}));
    host.step();
    ASSERT_GT(scene.Levels->CompletedCount, 0);
    // Left on deliberately, so that the next build has a mode to reset along with the counters,
    // the open drawer and the selection.
    scene.Levels->IsEraseMode = true;

    Play(1);
    host.step();
    const LevelData& level = *scene.Levels->LevelData;
    EXPECT_EQ(Live<BaseBoxGrid>(), static_cast<int>(level.BoxDatas.size()));
    EXPECT_EQ(Live<BoxController>(), static_cast<int>(level.BoxDatas.size()));
    EXPECT_EQ(Live<BasketController>(), static_cast<int>(scene.Levels->BasketControllers.size()));
    EXPECT_EQ(Live<BasketObject>(), scene.Levels->TotalCount);
    // Nothing has been placed in the new level, so a surviving item could only be one from level
    // 30.
    EXPECT_EQ(Live<ItemController>(), 0);
    EXPECT_EQ(Live<Level>(), 1);
    EXPECT_EQ(Live<WrongObject>(), scene.Row->WrongObjectCount());
    EXPECT_EQ(scene.Levels->CompletedCount, 0);
    EXPECT_NE(scene.Levels->TotalCount, total30);
    EXPECT_FALSE(scene.Levels->IsEraseMode);
    EXPECT_EQ(scene.Levels->ActiveBox(), nullptr);
    EXPECT_EQ(scene.Row->selectedBasket, nullptr);
    for (const auto& basket : scene.Row->BasketControllers) {
        EXPECT_EQ(basket->GetActiveObjectCount(), basket->InLevelCount);
    }
    // Every object of the scene is one of the new build or the scene's own.
    for (engine::GameObject* object : host.world().all_objects()) {
        // Templates are not part of a build and are left out of the check.
        if (object->is_template()) {
            continue;
        }
        EXPECT_FALSE(object->is_destroy_pending()) << object->name();
    }
}

TEST_F(FridgeSceneTest, StopShakeLeavesARunningDropToLand) {
    Play(1);
    BasketController& basket = *scene.Levels->BasketControllers.front();
    scene.Row->BasketScaleUp(basket);
    BaseBoxGrid& grid = *scene.Levels->baseboxGrids.front();
    bool swallow = false;
    grid.BoxController->OnTouchDown({}, swallow);
    ASSERT_TRUE(host.step_until([&] { return grid.BoxController->IsReady; }, 200));
    // Press and release on the same column place a single item, whose drop is still running one
    // frame later.
    host.press(grid.ColumnScreenPoint({0, 0}));
    host.release(grid.ColumnScreenPoint({0, 0}));
    host.step();
    ASSERT_EQ(grid.ItemCount(), 1);
    ItemController& item = *grid.PlacedBasketObjects.front();
    const PlacedItem& placed = grid.Model().PlacedBasketObjects().front();
    ASSERT_TRUE(item.IsDropping());

    scene.Levels->IsEraseMode = true;
    // Shaking starts in the middle of the drop, so both animations act on the same item when the
    // shake is stopped.
    scene.Levels->Shake();
    host.step();
    ASSERT_TRUE(item.IsShaking());
    scene.Levels->StopShake();
    EXPECT_FALSE(item.IsShaking());
    EXPECT_TRUE(item.IsDropping());
    ASSERT_TRUE(host.step_until([&] { return !item.IsDropping(); }, 200));
    // The item must land exactly where the model put it, at full size and upright, with no offset
    // or tilt left from the shake.
    EXPECT_NEAR(glm::length(item.transform().local_position() - placed.LocalPosition), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(item.transform().local_scale() - engine::Vec3(1.0f)), 0.0f, 1e-5f);
    const engine::Quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(item.transform().local_rotation(), identity)), 1.0f, 1e-6f);
}

TEST_F(FridgeSceneTest, AStrokeAfterATapThatOpenedTheDrawerStartsWhereTheFingerIs) {
    Play(1);
    scene.Row->BasketScaleUp(*scene.Levels->BasketControllers.front());
    BaseBoxGrid& grid = *scene.Levels->baseboxGrids.front();
    // An earlier stroke ended far off the drawer.
    host.press({10.0f, 10.0f});
    host.release({10.0f, 10.0f});
    host.step();
    // The press that opens the drawer is taken by it; the drags of that press while the drawer
    // travels and after it arrived place nothing along a line the finger never drew.
    const engine::Vec3 front = grid.transform().transform_point({0.0f, 0.2f, -0.3f});
    host.press(glm::vec2(scene.Camera->world_to_screen_point(front)));
    host.step();
    // An active box proves that the press really hit the drawer; otherwise the rest would test
    // nothing.
    ASSERT_NE(scene.Levels->ActiveBox(), nullptr);
    ASSERT_TRUE(host.step_until([&] { return grid.BoxController->IsReady; }, 200));
    const glm::vec2 last = grid.ColumnScreenPoint({grid.Model().SizeX() - 1, 0});
    // Still the press that opened the drawer: there has been no release in between.
    host.drag(last);
    host.step();
    // One item means that the stroke began under the finger. A line drawn from an older point
    // would have crossed other columns and filled them too.
    ASSERT_EQ(grid.ItemCount(), 1);
    // The item's last column is the drawer's last: in a drawer 6 wide, an item 2 wide starts at
    // column 4, and 4 + 2 - 1 = 5.
    EXPECT_EQ(grid.Model().PlacedBasketObjects().front().StartCoord.x +
                  grid.Model().PlacedBasketObjects().front().ItemSize.XSize() - 1,
              grid.Model().SizeX() - 1);
    host.release(last);
    host.step();
}

// Opens the first drawer and selects the first basket; the stage is ready.
void OpenFirstDrawer(engine::TestHost& host, const FridgeScene& scene) {
    scene.Row->BasketScaleUp(*scene.Levels->BasketControllers.front());
    BaseBoxGrid& grid = *scene.Levels->baseboxGrids.front();
    bool swallow = false;
    grid.BoxController->OnTouchDown({}, swallow);
    ASSERT_TRUE(host.step_until([&] { return grid.BoxController->IsReady; }, 200));
}

TEST_F(FridgeSceneTest, InEraseModeAPressOnAnItemTakesItBackToItsBasket) {
    Play(1);
    OpenFirstDrawer(host, scene);
    BaseBoxGrid& grid = *scene.Levels->baseboxGrids.front();
    BasketController& basket = *scene.Levels->BasketControllers.front();
    const int full = basket.GetActiveObjectCount();
    const glm::vec2 last = grid.ColumnScreenPoint({grid.Model().SizeX() - 1, 0});
    host.press(grid.ColumnScreenPoint({0, 0}));
    host.drag(last);
    host.release(last);
    host.step(60);  // the drops land
    const int placed = grid.ItemCount();
    ASSERT_GT(placed, 0);
    ASSERT_EQ(scene.Levels->CompletedCount, placed);
    // What left the basket equals what lies in the drawer: with 6 items and 2 placed, 4 remain,
    // and taking one back makes it 5.
    ASSERT_EQ(basket.GetActiveObjectCount(), full - placed);

    scene.Levels->IsEraseMode = true;
    ItemController& target = *grid.PlacedBasketObjects.back();
    // The erased item's controller is destroyed, so `target` must not be used after the step
    // below. This handle can still be tested then, and turns false once the object is gone.
    const engine::Ref<ItemController> gone(&target);
    const glm::vec2 at(scene.Camera->world_to_screen_point(target.BoxCollider->world_box().center));
    host.press(at);
    host.release(at);
    host.step();
    EXPECT_EQ(grid.ItemCount(), placed - 1);
    EXPECT_EQ(grid.Model().ItemCount(), placed - 1);
    EXPECT_EQ(scene.Levels->CompletedCount, placed - 1);
    EXPECT_EQ(basket.GetActiveObjectCount(), full - placed + 1);
    EXPECT_FALSE(gone);
}

TEST_F(FridgeSceneTest, TapsOnTheRowToggleABasketAndADragScrollsWithoutSelecting) {
    Play(30);
    BasketManager& row = *scene.Row;
    const auto& baskets = scene.Levels->BasketControllers;
    // With at least three baskets, the middle one has a neighbour on both sides.
    ASSERT_GE(baskets.size(), 3u);
    BasketController& middle = *baskets[baskets.size() / 2];
    const auto tap = [&](BasketController& basket) {
        const glm::vec2 at = FridgeAutoplay::BasketTapPoint(row, basket, *scene.Camera);
        host.press(at);
        host.release(at);
        host.step();
    };
    tap(middle);
    EXPECT_EQ(row.selectedBasket, &middle);
    EXPECT_TRUE(middle.isOn);
    tap(middle);
    EXPECT_EQ(row.selectedBasket, nullptr);
    EXPECT_FALSE(middle.isOn);

    // A long drag along the row moves it along its own axis, up to the end of its range, and
    // selects nothing even when it ends over a basket.
    const engine::Vec3 axis =
        glm::normalize(row.transform().rotation() * engine::Vec3(0.0f, 0.0f, 1.0f));
    // Taken once, before the row moves, so later swipes may begin over another basket or over
    // none.
    const glm::vec2 from = FridgeAutoplay::BasketTapPoint(row, middle, *scene.Camera);
    for (int swipe = 0; swipe < 6; ++swipe) {
        host.press(from);
        for (int i = 1; i <= 20; ++i) {
            // Twenty moves of 30 pixels end at 600, where the finger is then released. Six such
            // swipes are meant to push the row to its limit.
            host.drag(from + glm::vec2(30.0f * static_cast<float>(i), 0.0f));
        }
        host.release(from + glm::vec2(600.0f, 0.0f));
        host.step();
    }
    EXPECT_EQ(row.selectedBasket, nullptr);
    const engine::Vec3 moved = row.transform().position() - row.basePosition;
    // The travel along the axis equals the full range, in either direction, so the row stops at
    // its end however far the finger goes on.
    EXPECT_NEAR(std::abs(glm::dot(moved, axis)), row.ScrollRange(), 1e-3f);
    // Whatever remains after removing the part along the axis is sideways drift, which must be
    // zero.
    EXPECT_NEAR(glm::length(moved - axis * glm::dot(moved, axis)), 0.0f, 1e-4f);
}

TEST(WrongObjectGhost, ShowingItAgainKeepsItUpForTheNewDuration) {
    engine::TestHost host;
    engine::GameObject& object = host.world().create_object("wrong obj - cake");
    WrongObject& ghost = object.add_component<WrongObject>();
    ghost.Hide();
    host.step();  // frame 0
    ghost.Show(0.3f);
    EXPECT_TRUE(object.active_self());
    host.step(10);  // frames 1..10
    // The first showing alone would end 18 frames after it began, at frame 18. Still being visible
    // at frame 27 shows that the second call replaced that deadline.
    ghost.Show(0.3f);
    host.step(17);  // 0.3 s after the second showing is frame 28
    EXPECT_TRUE(object.active_self());
    host.step();
    EXPECT_FALSE(object.active_self());
}

TEST(FridgeScenePlay, ALevelWonThroughThePointerRaisesTheSavedLevelCounter) {
    engine::MemoryStore store;
    // The store is declared before the app that holds a pointer to it, so it outlives the app.
    AppHost app(&store);
    ASSERT_TRUE(app.Open());  // the launch cover opens "Game", the mode of a fresh store
    ASSERT_EQ(Kelvadon::LevelNum(), 1);
    ASSERT_TRUE(app.host->step_until(
        [] { return GamePlay::Instance() && GamePlay::Instance()->IsStageReady; }, 100));
    // The app created this scene itself, so its parts are collected from the singletons, which
    // exist once the stage is ready.
    FridgeScene scene{GamePlay::Instance(), LevelManager::Instance(), BasketManager::Instance(),
                      LevelManager::Instance()->MainCamera.get()};
    EXPECT_EQ(scene.Levels->LevelData->id, "level_001");

    const FridgeAutoplay& player = StartFridgeAutoplay(app.host->world(), 1);
    // Up to 7200 steps, two minutes of game time at 60 steps a second.
    ASSERT_TRUE(app.host->step_until([&] { return player.Finished(); }, 60 * 120));
    EXPECT_EQ(player.Failure(), "");
    EXPECT_EQ(Kelvadon::LevelNum(), 2);
    // The counter is read from the store as well, since a level raised only in memory would be
    // lost on the next launch.
    EXPECT_EQ(store.get_int("Kelvadon_LevelNum", 0), 2);
    // It clicked through the success screen: the coins it showed are in the purse and the
    // next level is level 2.
    EXPECT_GT(player.CoinsShown(), 0);
    // The purse began empty in a fresh store, so it holds exactly the coins shown for this one
    // win.
    EXPECT_EQ(store.get_int("Kelvadon_Coins", 0), player.CoinsShown());
    ASSERT_TRUE(app.host->step_until(
        [] { return GamePlay::Instance() && GamePlay::Instance()->IsStageReady; }, 200));
    EXPECT_EQ(LevelManager::Instance()->LevelData->id, "level_002");
}

TEST(FridgeSceneContent, EveryShippedLevelIsCompletedThroughTheScene) {
    std::ostringstream out;
    // The report is collected in a string and printed only when an expectation fails.
    const bool passed = CheckFridgeContentInScene(KELVADON_CONTENT_DIR, out);
    EXPECT_TRUE(passed) << out.str();
    // Checked apart from the overall result, so a run that passed without playing the bonus levels
    // still fails. The number in the text has to follow the shipped content.
    EXPECT_NE(out.str().find("bonus levels: 4 levels, all complete in the scene"),
              std::string::npos)
        << out.str();
}

}  // namespace
