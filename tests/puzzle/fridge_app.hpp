#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app_host.hpp"
#include "app/root/kelvadon.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/store/memory_store.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/ui.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/fridge_door.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "sdk/remote/remote_script.hpp"
#include "ui/game_screen.hpp"
#include "ui/grocery_shop_screen.hpp"
#include "ui/succ_screen.hpp"
#include "ui/ui_manager.hpp"

// The shipped game opened on the fridge mode, as the program opens it, with helpers that touch
// the screen where a player would.
class FridgeApp {
  public:
    // With `remote`, the remote services' stand-ins answer by that script; with `content`, the
    // game's content comes from that folder instead of the shipped one.
    explicit FridgeApp(engine::MemoryStore* store = nullptr, const nlohmann::json* remote = nullptr,
                       const std::filesystem::path* content = nullptr)
        : app(store) {
        if (content != nullptr) {
            app.resources.set_root(*content);
        }
        if (remote != nullptr) {
            ConfigureRemote(*remote, "test script");
        }
        EXPECT_TRUE(app.Open());
        EXPECT_TRUE(WaitReady());
    }

    engine::TestHost& host() { return *app.host; }
    GamePlay& play() { return *GamePlay::Instance(); }
    LevelManager& levels() { return *LevelManager::Instance(); }
    GameScreen& hud() { return *GameScreen::Get(); }
    UIManager& ui() { return *UIManager::Instance(); }
    engine::Camera& camera() { return *levels().MainCamera; }
    BaseBoxGrid& grid(std::size_t i = 0) { return *levels().baseboxGrids.at(i); }

    bool WaitReady(int frames = 200) {
        return host().step_until(
            [] { return GamePlay::Instance() && GamePlay::Instance()->IsStageReady; }, frames);
    }
    // Builds `level` (its bonus level with `bonus`) and waits for the stage.
    void Play(int level, bool bonus = false) {
        if (bonus) {
            play().PlayBonus(level);
        } else {
            play().Play(level);
        }
        ASSERT_TRUE(WaitReady());
    }

    glm::vec2 ScreenOf(const engine::Vec3& world) {
        return glm::vec2(camera().world_to_screen_point(world));
    }
    // The middle of a box collider's face towards the camera.
    glm::vec2 FrontOf(const engine::BoxCollider& collider) {
        const engine::Vec3 front = collider.transform().transform_point(
            collider.center() - engine::Vec3(0.0f, 0.0f, collider.size().z / 2.0f));
        return ScreenOf(front);
    }
    glm::vec2 DrawerPoint(std::size_t i = 0) {
        return FrontOf(*grid(i).BoxController->get_component<engine::BoxCollider>());
    }
    void Tap(glm::vec2 point) {
        host().press(point);
        host().step();
        host().release(point);
        host().step();
    }
    void OpenDoor() {
        FridgeConroller* door = levels().Level->fridgeController.get();
        if (door == nullptr || door->isDoorOpened) {
            return;
        }
        Tap(FrontOf(*door->get_component<engine::BoxCollider>()));
        ASSERT_TRUE(door->isDoorOpened);
        ASSERT_TRUE(host().step_until(
            [&] {
                return !host().world().system<engine::TweenSystem>().is_tweening(door->transform());
            },
            200));
    }
    // The basket nearest the middle of the screen, which needs no scrolling.
    std::size_t CentralBasket() {
        std::size_t best = 0;
        float nearest = 1e9f;
        const auto& baskets = levels().BasketControllers;
        for (std::size_t i = 0; i < baskets.size(); ++i) {
            const float off = std::fabs(ScreenOf(baskets[i]->transform().position()).x - 540.0f);
            if (off < nearest) {
                nearest = off;
                best = i;
            }
        }
        return best;
    }
    void SelectBasket(std::size_t i = 0) {
        BasketController& basket = *levels().BasketControllers.at(i);
        Tap(FridgeAutoplay::BasketTapPoint(*BasketManager::Instance(), basket, camera()));
        ASSERT_EQ(BasketManager::Instance()->selectedBasket.get(), &basket);
    }
    // Door open, basket `basket` selected and drawer `drawer` open and ready.
    void OpenDrawer(std::size_t drawer = 0, std::size_t basket = 0) {
        OpenDoor();
        SelectBasket(basket);
        Tap(DrawerPoint(drawer));
        ASSERT_TRUE(host().step_until([&] { return grid(drawer).BoxController->IsReady; }, 200));
    }
    // A point on screen where the ray meets no collider and no control: the sky above the
    // fridge, left of the middle.
    glm::vec2 EmptyPoint() {
        for (float y = 1600.0f; y > 300.0f; y -= 40.0f) {
            for (float x = 200.0f; x < 900.0f; x += 40.0f) {
                const glm::vec2 p(x, y);
                const auto hit = engine::ui::EventSystem::current().raycast(p);
                if (!engine::physics::raycast(camera().screen_point_to_ray(p)) && hit.is_valid() &&
                    hit.game_object->name() == "TouchPad") {
                    return p;
                }
            }
        }
        ADD_FAILURE() << "no empty point on the screen";
        return {};
    }
    // Presses and releases at the centre of a control, through the UI event system.
    void Click(engine::ui::Button& button) {
        ASSERT_TRUE(button.game_object().active_in_hierarchy()) << button.game_object().name();
        host().click(button.game_object());
    }
    // Waits for the grocery pop-up's next button (it grows in), clicks it and waits for the
    // next level.
    void NextFromGroceryShop() {
        GroceryShopScreen* shop = host().world().find_object_of_type<GroceryShopScreen>();
        ASSERT_NE(shop, nullptr);
        engine::ui::Button& next = *shop->NextButton;
        const auto shown = [&] {
            return next.game_object().active_in_hierarchy() &&
                   !host().world().system<engine::TweenSystem>().is_tweening(next.transform());
        };
        ASSERT_TRUE(host().step_until(shown, 60 * 5));
        Click(next);
        ASSERT_TRUE(WaitReady(60 * 10));
    }
    // Waits for the success screen's continue button, clicks it and waits for the next level,
    // going on from the grocery pop-up when it opens.
    void ContinueFromSuccess() {
        const auto shown = [] {
            const SuccScreen* screen = SuccScreen::Instance();
            return screen && screen->BtnContinue->game_object().active_in_hierarchy();
        };
        ASSERT_TRUE(host().step_until(shown, 60 * 10));
        Click(*SuccScreen::Instance()->BtnContinue);
        ASSERT_TRUE(host().step_until([] { return SuccScreen::Instance() == nullptr; }, 60 * 10));
        host().step();
        if (host().world().find_object_of_type<GroceryShopScreen>() != nullptr) {
            NextFromGroceryShop();
        }
        ASSERT_TRUE(WaitReady(60 * 10));
    }

    AppHost app;
};
