/*
 * Builds one canvas tree in code and wires a UIManager to it. The nodes are made from back to
 * front under the canvas, so the order of the calls is the drawing and touch order. The manager is
 * added after them because its references point at objects that must already exist. Pop-ups are
 * only prepared here as templates; the manager copies them when a screen is shown.
 */
#include "ui/ui_root.hpp"

#include "engine/scene/world.hpp"
#include "ui/bonus_level_screen.hpp"
#include "ui/complete_screen.hpp"
#include "ui/fail_screen.hpp"
#include "ui/game_screen.hpp"
#include "ui/grocery_shop_screen.hpp"
#include "ui/guide_screen.hpp"
#include "ui/main_screen.hpp"
#include "ui/new_skin_screen.hpp"
#include "ui/puzzle_collected.hpp"
#include "ui/rate_screen.hpp"
#include "ui/setting_screen.hpp"
#include "ui/succ_screen.hpp"
#include "ui/switch_game_screen.hpp"
#include "ui/touch_pad.hpp"
#include "ui/ui_manager.hpp"
#include "ui/ui_widgets.hpp"

UIManager& BuildUIRoot(engine::World& world) {
    engine::GameObject& root = ui_widgets::CanvasRoot("UIManager", 0);
    engine::Transform& layers = root.transform();

    engine::GameObject& pad = ui_widgets::FullNode("TouchPad", &layers);
    // Drawn clear; it takes every touch that no control above it takes.
    ui_widgets::AddImage(pad, engine::ui::Color(1.0f, 1.0f, 1.0f, 0.0f), true);
    TouchPad& touchPad = pad.add_component<TouchPad>();
    // On with the hall and game layouts.
    pad.set_active(false);

    GameScreen& hud = GameScreen::Build(layers);
    GuideScreen& guide = GuideScreen::Build(layers);
    // Over the guide: the hall covers a level's tips while it shows.
    MainScreen& hall = MainScreen::Build(layers);
    // Made after the screens so that pop-ups cover them, with Top last and so above whatever the
    // pop-up layer holds.
    engine::GameObject& popup = ui_widgets::FullNode("Popup", &layers);
    engine::GameObject& top = ui_widgets::FullNode("Top", &layers);

    UIManager& manager = root.add_component<UIManager>(&top.transform());
    manager.Popup = &popup.transform();
    manager.TouchPad = &touchPad;
    manager.MainScreen = &hall;
    manager.GameScreen = &hud;
    manager.GuideScreen = &guide;
    // FindTemplate takes the first entry that carries the wanted component, so a second template
    // of the same type could be reached only by name, through ShowCanvasScreen.
    for (engine::GameObject* screen :
         {&SuccScreen::BuildTemplate(), &FailScreen::BuildTemplate(),
          &BonusLevelScreen::BuildTemplate(), &CompleteScreen::BuildTemplate(),
          &FridgeSettingScreen::BuildTemplate(), &RateScreen::BuildTemplate(),
          &SwitchGameScreen::BuildTemplate(), &PuzzleCollected::BuildTemplate(),
          &NewSkinScreen::BuildTemplate(), &GroceryShopScreen::BuildTemplate()}) {
        manager.UIScreenTemplates.emplace_back(screen);
    }
    world.dont_destroy_on_load(root);
    return manager;
}
