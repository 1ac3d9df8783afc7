/*
 * Shows the player what to do on the first two levels with a pointing hand and a line of text.
 * Gameplay code reports each finished action through the On... methods; on level 1 these mark a
 * step and the chain picks the next trigger, while level 2 has a single hint about dragging the
 * baskets. The trigger string is the shared state: it selects the text when set, and late_update
 * uses it every frame to find where the hand should point. OnStartGame must run first, as it
 * clears the steps and shows the hand.
 */
#include "ui/guide_screen.hpp"

#include <cmath>

#include "app/root/sgame.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/fridge_door.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/item_controller.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "ui/button_undo.hpp"
#include "ui/game_screen.hpp"
#include "ui/ui_widgets.hpp"

// Returns the first step not yet done, so steps may be finished in any order. With the door opened
// and a basket picked but no drawer open it gives "OpenBox"; once the drawer opens it skips to
// "PlaceObject". The Erase step is shown as "PickObject", and an empty string means that the chain
// is finished.
std::string GuideChainTrigger(const GuideSteps& done) {
    if (!done.OpenDoor) {
        return "OpenDoor";
    }
    if (!done.OpenBox) {
        return "OpenBox";
    }
    if (!done.SelectBasket) {
        return "SelectBasket";
    }
    if (!done.PlaceObject) {
        return "PlaceObject";
    }
    if (!done.ClickUndo) {
        return "ClickUndo";
    }
    if (!done.Erase) {
        return "PickObject";
    }
    return "";
}

namespace {

// The level 2 hint; it is not part of the chain, so GuideChainTrigger does not return it.
constexpr const char* kScrollBasketList = "ScrollBasketList";

int CurrentLevel() {
    return SGame::CurrentLevelOrFirst();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    // Acts only on a real change, so repeated calls with the same state do not reach set_active.
    if (object && object->active_self() != active) {
        object->set_active(active);
    }
}

// What the hand says for each of its animations.
const char* HintOf(const std::string& trigger) {
    if (trigger == "OpenDoor") {
        return "Tap the fridge to open it";
    }
    if (trigger == "OpenBox") {
        return "Tap a drawer";
    }
    if (trigger == "SelectBasket") {
        return "Pick a basket";
    }
    if (trigger == "PlaceObject") {
        return "Swipe across the drawer";
    }
    if (trigger == "ClickUndo") {
        return "Tap Undo";
    }
    if (trigger == "PickObject") {
        return "Swipe over an item to take it back";
    }
    if (trigger == kScrollBasketList) {
        return "Drag the baskets";
    }
    return "";
}

engine::Camera* MainCamera() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->MainCamera ? levels->MainCamera.get() : nullptr;
}

engine::ui::Vec2 ScreenOf(const engine::Camera& camera, const engine::Vec3& world) {
    return engine::ui::Vec2(camera.world_to_screen_point(world));
}

// A back-and-forth between 0 and 1 over `period` seconds, for the hand's swipes.
float Sweep(float seconds, float period) {
    // With a period of 1.6 the result is 0.5 at 0.4 seconds, 1 at 0.8 and 0.5 again at 1.2, then
    // it returns to 0.
    const float phase = std::fmod(seconds, period) / period;
    return phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f;
}

}  // namespace

bool GuideScreen::Listening() {
    const GamePlay* play = GamePlay::Instance();
    // Reports count only up to level 2 and while a game is running; once the result is showing
    // they are ignored.
    return CurrentLevel() <= 2 && play && play->State != GameState::Result;
}

void GuideScreen::SetTrigger(const std::string& trigger) {
    m_trigger = trigger;
    if (HandText) {
        HandText->set_text(HintOf(trigger));
    }
}

void GuideScreen::OnStartGame() {
    SetActive(Hand, false);
    SetActive(UndoButtomFinger, false);
    SetActive(DirtyBoxGuide, false);
    // A replay starts the chain from its first step, whatever was done in the game before.
    m_steps = {};
    m_hasScrollBasketList = false;
    m_trigger.clear();
    const int level = CurrentLevel();
    // On later levels the hand stays hidden, the trigger stays empty and the guide does nothing.
    if (level == 1 || level == 2) {
        SetActive(Hand, true);
        SetTrigger(level == 1 ? "OpenDoor" : kScrollBasketList);
    }
}

void GuideScreen::OnGameFinish() {
    SetActive(Hand, false);
    SetActive(UndoButtomFinger, false);
}

// The pointer to member names the flag to set, so the step handlers share one check and one path
// into the chain. On level 2 the flag is still set, but RunChain leaves at once and the basket
// hint stays.
void GuideScreen::Report(bool GuideSteps::*step) {
    if (!Listening()) {
        return;
    }
    m_steps.*step = true;
    RunChain();
}

void GuideScreen::RunChain() {
    if (CurrentLevel() != 1) {
        return;
    }
    const std::string trigger = GuideChainTrigger(m_steps);
    // The mark on the undo button belongs to one step only, so it goes out as soon as the chain
    // moves past "ClickUndo".
    SetActive(UndoButtomFinger, trigger == "ClickUndo");
    if (trigger.empty()) {
        // The last trigger stays in place, which does no harm because late_update looks for a
        // target only while the hand is active.
        SetActive(Hand, false);
        return;
    }
    SetTrigger(trigger);
}

void GuideScreen::OnOpenDoor() {
    Report(&GuideSteps::OpenDoor);
}
void GuideScreen::OnOpenBox() {
    Report(&GuideSteps::OpenBox);
}
void GuideScreen::OnSelectBasket() {
    Report(&GuideSteps::SelectBasket);
}
void GuideScreen::OnPlaceObject() {
    Report(&GuideSteps::PlaceObject);
}
void GuideScreen::OnClickUndo() {
    Report(&GuideSteps::ClickUndo);
}
void GuideScreen::OnErase() {
    Report(&GuideSteps::Erase);
}

// Ends the level 2 hint directly, without going through the chain.
void GuideScreen::OnScrollBasketList() {
    if (!Listening()) {
        return;
    }
    m_hasScrollBasketList = true;
    SetActive(Hand, false);
    SetActive(UndoButtomFinger, false);
}

void GuideScreen::ShowDirtyBoxGuide() {
    SetActive(DirtyBoxGuide, true);
}

void GuideScreen::HideDirtyBoxGuide() {
    SetActive(DirtyBoxGuide, false);
}

// Works out the screen position for the current trigger. It returns false and leaves point unset
// when the target does not exist, so the caller must not read point in that case.
bool GuideScreen::HandTarget(engine::ui::Vec2& point) const {
    LevelManager* levels = LevelManager::Instance();
    engine::Camera* camera = MainCamera();
    if (levels == nullptr || camera == nullptr) {
        return false;
    }
    const float seconds = world().time().real_seconds();
    // Can be null while no drawer is open, so the swipe branch below checks it and otherwise falls
    // through to false.
    BoxController* open = levels->ActiveBox();
    if (m_trigger == "OpenDoor") {
        FridgeConroller* door = levels->Level ? levels->Level->fridgeController.get() : nullptr;
        const auto* collider = door ? door->get_component<engine::BoxCollider>() : nullptr;
        if (collider == nullptr) {
            return false;
        }
        // The collider's centre is in its own local space, so it goes to world space before the
        // camera projects it.
        point = ScreenOf(*camera, collider->transform().transform_point(collider->center()));
        return true;
    }
    if (m_trigger == "OpenBox") {
        // Points at the first drawer in list order that is not already open; when all are open
        // there is no target.
        for (const auto& grid : levels->baseboxGrids) {
            if (grid && grid->BoxController && !grid->BoxController->IsBoxActive) {
                point = ScreenOf(*camera, grid->BoxController->transform().position());
                return true;
            }
        }
        return false;
    }
    if (m_trigger == "SelectBasket" || m_trigger == kScrollBasketList) {
        BasketManager* row = BasketManager::Instance();
        if (row == nullptr) {
            return false;
        }
        point = ScreenOf(*camera, row->basePosition);
        if (m_trigger == kScrollBasketList) {
            // Sweep less one half runs from -0.5 to 0.5, so the hand swings 150 pixels to either
            // side of the row's base point.
            point.x += (Sweep(seconds, 1.6f) - 0.5f) * 300.0f;
        }
        return true;
    }
    if ((m_trigger == "PlaceObject" || m_trigger == "PickObject") && open && open->BoxGrid) {
        const BaseBoxGrid& grid = *open->BoxGrid;
        if (m_trigger == "PickObject") {
            // Empty entries are skipped; with nothing placed in the drawer the hand has no target.
            for (const auto& item : grid.PlacedBasketObjects) {
                if (item) {
                    point = ScreenOf(*camera, item->transform().position());
                    return true;
                }
            }
            return false;
        }
        // The swipe runs between the first column and the last: with 4 columns from index 0 to 3
        // and back in 1.6 seconds. With a single column both ends coincide and the hand stands
        // still.
        const engine::ui::Vec2 from = grid.ColumnScreenPoint({0, 0});
        const engine::ui::Vec2 to = grid.ColumnScreenPoint({grid.Model().SizeX() - 1, 0});
        point = from + (to - from) * Sweep(seconds, 1.6f);
        return true;
    }
    if (m_trigger == "ClickUndo") {
        GameScreen* hud = GameScreen::Get();
        // The hand points at the button only while it is visible in the hierarchy, not merely
        // present.
        if (hud && hud->Undo && hud->Undo->game_object().active_in_hierarchy()) {
            point = engine::ui::screen_center(hud->Undo->game_object());
            return true;
        }
    }
    return false;
}

void GuideScreen::PlaceAt(engine::GameObject& object, engine::ui::Vec2 screenPoint) {
    engine::ui::RectTransform* parent = engine::ui::rect_transform_of(game_object());
    engine::ui::RectTransform* rect = engine::ui::rect_transform_of(object);
    engine::ui::Vec2 local;
    // If either rectangle is missing or the conversion fails, the object keeps its last position.
    if (parent && rect && engine::ui::screen_point_to_local_point(*parent, screenPoint, local)) {
        rect->set_anchored_position(local);
    }
}

void GuideScreen::late_update() {
    // A missing target scales the hand to zero and does not deactivate it: this block runs only
    // for an active hand, so a deactivated one could not come back when its target appears.
    if (Hand && Hand->active_self()) {
        engine::ui::Vec2 point;
        const bool found = HandTarget(point);
        // Shrunk out of sight while its target is not there (no drawer open yet).
        Hand->transform().set_local_scale(engine::Vec3(found ? 1.0f : 0.0f));
        if (found) {
            PlaceAt(*Hand, point);
        }
    }
    GameScreen* hud = GameScreen::Get();
    // Follows the undo button each frame, so the mark stays on it if the layout moves. Without a
    // HUD it stays where it was.
    if (UndoButtomFinger && UndoButtomFinger->active_self() && hud && hud->Undo) {
        PlaceAt(*UndoButtomFinger, engine::ui::screen_center(hud->Undo->game_object()));
    }
}

GuideScreen& GuideScreen::Build(engine::Transform& parent) {
    using engine::ui::Color;
    using ui_widgets::Node;
    // The marks are direct children of this node because PlaceAt converts screen points into its
    // rectangle.
    engine::GameObject& root = ui_widgets::FullNode("GuideScreen", &parent);
    GuideScreen& guide = root.add_component<GuideScreen>();

    // The hand: a fingertip mark with its line of text. Nothing here takes a touch.
    engine::GameObject& hand = Node("Hand", &root.transform(), {84.0f, 84.0f});
    ui_widgets::AddImage(hand, Color(1.0f, 0.85f, 0.3f, 0.75f));
    engine::GameObject& tip = Node("Tip", &hand.transform(), {36.0f, 36.0f});
    ui_widgets::AddImage(tip, Color(1.0f, 1.0f, 1.0f, 0.95f));
    // Above the hand, so that a hand near the bottom row keeps its text on the screen.
    engine::GameObject& text =
        Node("Text", &hand.transform(), {440.0f, 60.0f}, {0.5f, 1.0f}, {0.0f, 40.0f});
    ui_widgets::AddImage(text, Color(0.1f, 0.12f, 0.2f, 0.8f));
    engine::GameObject& line = ui_widgets::FullNode("Line", &text.transform());
    // Created empty; SetTrigger fills it in and skips the text if this reference is unset.
    guide.HandText = &ui_widgets::AddText(line, "", 28);
    guide.Hand = &hand;
    // Off until OnStartGame finds a level that needs guiding.
    hand.set_active(false);

    engine::GameObject& finger = Node("UndoButtomFinger", &root.transform(), {150.0f, 130.0f});
    ui_widgets::AddImage(finger, Color(1.0f, 0.85f, 0.3f, 0.45f));
    guide.UndoButtomFinger = &finger;
    finger.set_active(false);

    // Unlike the hand and the finger, this banner has a fixed place and text; ShowDirtyBoxGuide
    // and HideDirtyBoxGuide switch it, outside the step chain.
    engine::GameObject& dirty =
        Node("DirtyBoxGuide", &root.transform(), {440.0f, 60.0f}, {0.5f, 0.5f}, {0.0f, 300.0f});
    ui_widgets::AddImage(dirty, Color(0.1f, 0.12f, 0.2f, 0.8f));
    engine::GameObject& dirtyLine = ui_widgets::FullNode("Line", &dirty.transform());
    ui_widgets::AddText(dirtyLine, "Wipe the drawer clean", 28);
    guide.DirtyBoxGuide = &dirty;
    dirty.set_active(false);
    return guide;
}
