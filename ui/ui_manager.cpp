/*
 * Keeps the game's single UI manager and decides which screens are visible. The hall, game and
 * result calls switch the lasting screens and the touch pad and empty the pop-up layer, while the
 * other `Show...` calls mostly open a pop-up through `ShowPopScreen`. Score, progress and level
 * are passed on to the in-game screen, and dropped when there is none. The loading screen stands
 * apart, with a canvas of its own that outlives a scene change.
 */
#include "ui/ui_manager.hpp"

#include <fmt/format.h>

#include "app/audio/audio_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui.hpp"
#include "puzzle/scene/game_play.hpp"
#include "ui/bonus_level_screen.hpp"
#include "ui/complete_screen.hpp"
#include "ui/fail_screen.hpp"
#include "ui/game_screen.hpp"
#include "ui/grocery_shop_screen.hpp"
#include "ui/guide_screen.hpp"
#include "ui/loading_screen.hpp"
#include "ui/main_screen.hpp"
#include "ui/new_skin_screen.hpp"
#include "ui/puzzle_collected.hpp"
#include "ui/rate_screen.hpp"
#include "ui/setting_screen.hpp"
#include "ui/succ_screen.hpp"
#include "ui/switch_game_screen.hpp"
#include "ui/touch_pad.hpp"
#include "ui/ui_widgets.hpp"

void UIManager::awake() {
    // The first manager stays; a later one removes its own object and leaves `s_instance` alone.
    if (UIManager* live = Instance(); live != nullptr && live != this) {
        world().destroy(game_object());
        return;
    }
    s_instance = engine::Ref<UIManager>(this);
}

void UIManager::on_destroy() {
    // A duplicate being destroyed must not clear the reference to the live manager.
    if (Instance() == this) {
        s_instance = engine::Ref<UIManager>();
    }
}

void UIManager::start() {
    // Destruction waits for the end of the frame, so a duplicate could still get here; it must not
    // add sounds or change the scaler.
    if (Instance() != this) {
        return;
    }
    InstallButtonSound(game_object());
    auto* scaler = game_object().get_component<engine::ui::CanvasScaler>();
    if (scaler == nullptr) {
        return;
    }
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    engine::ui::Vec2 reference = scaler->reference_resolution();
    engine::log::info(fmt::format("ScreenWidth = {0}, screenHeigth={1}", w, h));
    engine::log::info(
        fmt::format("canvasScaler.w = {0}, canvasScaler.h={1}", reference.x, reference.y));
    // A screen wider than 10:16 (a tablet) draws the UI smaller.
    if (static_cast<float>(h) / static_cast<float>(w) < 1.6f) {
        // At 1536 x 2048 the ratio is 1.33, so a reference of 720 x 1280 would become 1080 x 1920
        // and the UI would draw at two thirds of its size. At 1080 x 1920 the ratio is 1.78 and
        // the reference stays.
        reference *= 1.5f;
        scaler->set_reference_resolution(reference);
        engine::log::info(fmt::format("after change:canvasScaler.w = {0}, canvasScaler.h={1}",
                                      reference.x, reference.y));
    }
}

// Covers the buttons that exist under `root` at the time of the call. Buttons added later need a
// call of their own, and a second call on the same root adds a second listener to each.
void UIManager::InstallButtonSound(engine::GameObject& root) {
    for (engine::ui::Button* button : root.get_components_in_children<engine::ui::Button>(true)) {
        button->on_click.add_listener(*this, [this] { PlayButtonSound(); });
    }
}

void UIManager::PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("button_click", 1.0f);
    }
}

void UIManager::ClearPopups() {
    if (!Popup) {
        return;
    }
    // Walks a copy of the child list, so changes to the layer during the loop do not disturb it.
    for (engine::Transform* child : std::vector<engine::Transform*>(Popup->children())) {
        // Gone from the screen at once; freed at the end of the frame.
        child->game_object().set_active(false);
        world().destroy(child->game_object());
    }
}

// Hides the in-game screen even when a fail screen is already up. Null then means that no new one
// was opened, so callers must test the result.
FailScreen* UIManager::ShowFailUI() {
    if (GameScreen) {
        GameScreen->Hide();
    }
    return FailScreen::Instance() ? nullptr : ShowPopScreen<FailScreen>(true);
}

SuccScreen* UIManager::ShowSuccScreen() {
    // Also null when a success screen is already open; the one on display is left as it is.
    return SuccScreen::Instance() ? nullptr : ShowPopScreen<SuccScreen>(true);
}

BonusLevelScreen* UIManager::ShowBonusLevelScreen() {
    return ShowPopScreen<BonusLevelScreen>(true);
}

CompleteScreen* UIManager::ShowCompleteScreen() {
    return ShowPopScreen<CompleteScreen>(true);
}

FridgeSettingScreen* UIManager::ShowSettingScreen() {
    return ShowPopScreen<FridgeSettingScreen>(true);
}

SwitchGameScreen* UIManager::ShowSwitchGameScreen() {
    return ShowPopScreen<SwitchGameScreen>(true);
}

RateScreen* UIManager::ShowRateScreen() {
    return ShowPopScreen<RateScreen>(true);
}

// A null result means that the move to the next level has already been asked for here, so the
// caller must not ask again.
GroceryShopScreen* UIManager::ShowGroceryShopScreen() {
    GroceryShopScreen* screen = ShowPopScreen<GroceryShopScreen>(true);
    // Without its pop-up the road still goes on to the next level.
    if (screen == nullptr) {
        if (GamePlay* play = GamePlay::Instance()) {
            play->NextLevel();
        }
    }
    return screen;
}

PuzzleCollected* UIManager::ShowPuzzleCollected() {
    return ShowPopScreen<PuzzleCollected>(true);
}

NewSkinScreen* UIManager::ShowNewSkinScreen() {
    return ShowPopScreen<NewSkinScreen>(true);
}

// Switches the pad's whole object. While it is off, the pad passes no presses or drags to the play
// controller.
void UIManager::SetTouchPadActive(bool active) {
    if (TouchPad) {
        TouchPad->game_object().set_active(active);
    }
}

// Returns to the main screen. It empties the pop-up layer, so a pop-up meant to be seen in the
// hall has to be opened after this call.
void UIManager::ShowHallUI() {
    if (GameScreen) {
        GameScreen->Hide();
    }
    if (MainScreen) {
        MainScreen->game_object().set_active(true);
    }
    SetTouchPadActive(true);
    ClearPopups();
}

void UIManager::ShowGameUI() {
    if (GameScreen) {
        GameScreen->Show();
    }
    if (MainScreen) {
        MainScreen->game_object().set_active(false);
        // Set through the reference, which works on the hidden screen too, so the flag is already
        // clear when the hall is next shown.
        MainScreen->NeedClickToStart = false;
    }
    SetTouchPadActive(true);
    ClearPopups();
}

// Turns the touch pad off, so the play gets no input behind the result, and leaves the in-game
// screen as it is. Result pop-ups must be opened afterwards, or `ClearPopups` removes them.
void UIManager::ShowResultUI() {
    if (MainScreen) {
        MainScreen->game_object().set_active(false);
    }
    SetTouchPadActive(false);
    ClearPopups();
}

void UIManager::SetScore(int score) {
    if (GameScreen) {
        GameScreen->SetScore(score);
    }
}

void UIManager::SetProgresss(float progress) {
    if (GameScreen) {
        GameScreen->SetProgresss(progress, false);
    }
}

// Sets the level, progress and score together, so that no value of the previous level stays on
// display.
void UIManager::ResetGameScreen(int levelNum, float progress, int score) {
    if (GameScreen) {
        GameScreen->SetLevel(levelNum);
        GameScreen->SetProgresss(progress, false);
        GameScreen->SetScore(score);
    }
}

void UIManager::visit_refs(engine::RefVisitor& visitor) {
    visitor(Top);
    visitor(Popup);
    visitor(MainScreen);
    visitor(GameScreen);
    visitor(GuideScreen);
    visitor(TouchPad);
    visitor(LoadingScreen);
    visitor.each(UIScreenTemplates);
}

namespace {

// Above every other canvas of the game.
constexpr int kLoadingSortOrder = 1000;

// The object must have a `RectTransform`, as the result is dereferenced unchecked; the objects
// passed in below are created with one.
engine::ui::RectTransform& RectOf(engine::GameObject& object) {
    return *engine::ui::rect_transform_of(object);
}

}  // namespace

::LoadingScreen* UIManager::ShowLoadingScreen(const std::string& name) {
    using engine::ui::RectTransform;
    engine::World& w = world();
    // Created without a parent and not under `Popup`, so `ClearPopups` does not reach it.
    engine::GameObject& root = w.create_object_with<RectTransform>(name);
    auto& canvas = root.add_component<engine::ui::Canvas>();
    canvas.set_sort_order(kLoadingSortOrder);
    auto& scaler = root.add_component<engine::ui::CanvasScaler>();
    scaler.set_ui_scale_mode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler.set_reference_resolution(ui_widgets::kReference);

    engine::GameObject& background =
        w.create_object_with<RectTransform>("Background", &root.transform());
    RectOf(background).stretch_to_parent();
    // It takes the pointer too, so nothing under it is tapped while the scene loads.
    background.add_component<engine::ui::Image>().set_color(
        engine::ui::Color(0.1f, 0.12f, 0.2f, 1.0f));

    engine::GameObject& label = w.create_object_with<RectTransform>("Label", &root.transform());
    RectOf(label).stretch_to_parent();
    auto& text = label.add_component<engine::ui::Text>();
    text.set_text("Loading...");
    text.set_font_size(40);
    text.set_alignment(engine::ui::Alignment::MiddleCenter);

    // Keeps the root, and with it the background and label, alive while the scene under it is
    // replaced.
    w.dont_destroy_on_load(root);
    // The leading `::` names the class; inside `UIManager` the bare name is the member
    // `LoadingScreen`.
    return &root.add_component<::LoadingScreen>();
}
