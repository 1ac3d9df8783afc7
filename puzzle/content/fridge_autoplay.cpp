/*
 * Plays fridge levels through one long routine, Run, which awaits smaller routines down to single
 * pointer events. PlayLevel orders the baskets, PlaceAll takes one basket through the drawers and
 * Stroke drags along one row; a basket that makes no progress is handed back in m_stuck, for which
 * PlayLevel has a drawer erased. Routines return no result, so Fail records the reason in
 * m_failure and callers test Failed() after an await. The game goes on during each await and may
 * destroy objects, so those needed later are held in engine::Ref and tested again.
 */
#include "puzzle/content/fridge_autoplay.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/launch/launch.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "puzzle/content/fridge_autoplay_shared.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/box_grid.hpp"
#include "puzzle/scene/fridge_door.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "ui/bonus_level_screen.hpp"
#include "ui/button_undo.hpp"
#include "ui/game_screen.hpp"
#include "ui/grocery_shop_screen.hpp"
#include "ui/new_skin_screen.hpp"
#include "ui/puzzle_collected.hpp"
#include "ui/succ_screen.hpp"
#include "ui/touch_pad.hpp"
#include "ui/ui_manager.hpp"

using fridge_autoplay::kVideoFrames;
using fridge_autoplay::Playing;
using fridge_autoplay::ScreenOf;
using fridge_autoplay::Timeout;

namespace {

// Drawers emptied in erase mode in one level before the player gives up on it.
constexpr int kMaxErasures = 4;

// Dereferences the instance unchecked, so it is for code that runs once the scene has its
// LevelManager; PlayLevel waits for that before its first call.
LevelManager& Levels() {
    return *LevelManager::Instance();
}

engine::Camera& Camera() {
    return *LevelManager::Instance()->MainCamera;
}

// The point of a box collider's face nearest the camera, `lift` of the way up from its middle.
glm::vec2 FrontOf(const engine::BoxCollider& collider, float lift = 0.0f) {
    const engine::Vec3 centre = collider.center();
    const engine::Vec3 half = collider.size() / 2.0f;
    const engine::Transform& t = collider.transform();
    const engine::Vec3 up(0.0f, half.y * lift, 0.0f);
    // Both z faces are worked out because the object's rotation decides which one looks at the
    // camera. The factor 0.98 keeps the point just inside the box: with a half depth of 0.5 it
    // lies at 0.49.
    const engine::Vec3 front =
        t.transform_point(centre + up - engine::Vec3(0.0f, 0.0f, half.z * 0.98f));
    const engine::Vec3 back =
        t.transform_point(centre + up + engine::Vec3(0.0f, 0.0f, half.z * 0.98f));
    const engine::Vec3 eye = Camera().transform().position();
    return ScreenOf(glm::length(front - eye) < glm::length(back - eye) ? front : back);
}

}  // namespace

namespace fridge_autoplay {

glm::vec2 ScreenOf(const engine::Vec3& world) {
    return glm::vec2(Camera().world_to_screen_point(world));
}

// False without a GamePlay as well as in any state but Gaming, so loops that test it also end when
// a stroke wins the level.
bool Playing() {
    const GamePlay* play = GamePlay::Instance();
    return play && play->State == GameState::Gaming;
}

}  // namespace fridge_autoplay

void FridgeAutoplay::start() {
    engine::start_routine(*this, Run());
}

// Keeps the first reason, since later failures tend to follow from it. The result is false so that
// a bool method can return the call directly. The text must not be empty, because Failed() tests
// for just that.
bool FridgeAutoplay::Fail(std::string why) {
    if (m_failure.empty()) {
        m_failure = std::move(why);
    }
    return false;
}

// The far edges are outside: on a screen 1080 wide, x = 1079.5 passes and x = 1080 does not.
bool FridgeAutoplay::OnScreen(glm::vec2 point) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return point.x >= 0.0f && point.x < w && point.y >= 0.0f && point.y < h;
}

bool FridgeAutoplay::OverPlay(glm::vec2 point) {
    if (!OnScreen(point)) {
        return false;
    }
    const engine::ui::RaycastResult hit = engine::ui::EventSystem::current().raycast(point);
    // The object hit must carry the TouchPad itself, so a control or pop-up that takes the hit in
    // front of it makes this false. No failure is set here; Reachable does that.
    return hit.is_valid() && hit.game_object->get_component<TouchPad>() != nullptr;
}

// Words the two ways a touch can miss apart, and casts the ray a second time to name what was hit,
// so that a stopped run tells which control was in the way.
bool FridgeAutoplay::Reachable(glm::vec2 point) {
    if (!OnScreen(point)) {
        return Fail(fmt::format("a touch at ({:.0f}, {:.0f}) is off the {}x{} screen", point.x,
                                point.y, engine::Screen::width(), engine::Screen::height()));
    }
    if (!OverPlay(point)) {
        const engine::ui::RaycastResult hit = engine::ui::EventSystem::current().raycast(point);
        return Fail(fmt::format("a touch at ({:.0f}, {:.0f}) lands on {} instead of the play",
                                point.x, point.y,
                                hit.is_valid() ? hit.game_object->name() : std::string("nothing")));
    }
    return true;
}

bool FridgeAutoplay::Queue(engine::input::PointerEventKind kind, glm::vec2 point) {
    // A finger lifts where it is, even when what it pressed opened a pop-up under it.
    if (kind != engine::input::PointerEventKind::Release && !Reachable(point)) {
        return false;
    }
    auto& pointer = world().system<engine::input::PointerInput>();
    switch (kind) {
        case engine::input::PointerEventKind::Press:
            pointer.press(point);
            break;
        case engine::input::PointerEventKind::Drag:
            pointer.drag(point);
            break;
        case engine::input::PointerEventKind::Release:
            pointer.release(point);
            break;
    }
    return true;
}

// Press and release go out in different frames. The frame awaited after the release lets the
// caller read the tap's effect at once, as OpenDoor and Select do.
engine::Routine FridgeAutoplay::Tap(glm::vec2 point) {
    if (!Press(point)) {
        co_return;
    }
    co_await engine::next_frame();
    Release(point);
    co_await engine::next_frame();
}

// Sends its events straight to the pointer, since Queue would refuse a point over a control.
engine::Routine FridgeAutoplay::Click(engine::GameObject& control) {
    auto* button = control.get_component<engine::ui::Button>();
    if (!control.active_in_hierarchy() || button == nullptr || !button->is_interactable()) {
        Fail(fmt::format("the control {} is not drawn and enabled", control.name()));
        co_return;
    }
    // The point is taken before the press, and the control is not touched afterwards, so a press
    // that destroys it does no harm here.
    const glm::vec2 point = engine::ui::screen_center(control);
    auto& pointer = world().system<engine::input::PointerInput>();
    pointer.press(point);
    co_await engine::next_frame();
    pointer.release(point);
    co_await engine::next_frame();
}

// One turn of the loop is one level: capsule tokens, the play, the success screen, then the
// grocery offers. A failure at any stage ends it through the loop condition or a break.
engine::Routine FridgeAutoplay::Run() {
    while (!Failed()) {
        co_await SpinCapsuleMachine();
        co_await PlayLevel();
        if (Failed()) {
            break;
        }
        ++m_levelsWon;
        // The last win is clicked through too, so that its coins reach the purse.
        const bool last = LevelsToWin > 0 && m_levelsWon >= LevelsToWin;
        // The success screen being gone is what counts as having moved on.
        const auto nextLevel = [] { return SuccScreen::Instance() == nullptr; };
        if (!ClickNext) {
            if (last) {
                break;
            }
            // Whoever chose the level goes on.
            co_await engine::wait_until(nextLevel);
            continue;
        }
        // A pop-up may lie over the success screen and would take the click meant for the continue
        // button.
        co_await ClosePopups();
        // The continue button comes once the stars and the reward are shown.
        const auto canContinue = [] {
            const SuccScreen* screen = SuccScreen::Instance();
            return screen == nullptr || (screen->BtnContinue &&
                                         screen->BtnContinue->game_object().active_in_hierarchy());
        };
        // When this runs out, the click below is still tried, and Click reports the button if it
        // is not drawn.
        Timeout shown;
        const auto continueOrLate = [&canContinue, &shown] {
            return canContinue() || shown.Expired();
        };
        co_await engine::wait_until(continueOrLate);
        if (SuccScreen* screen = SuccScreen::Instance(); screen && screen->BtnContinue) {
            // Read before the click, which may close the screen.
            m_coinsShown += screen->GetCoin();
            co_await Click(screen->BtnContinue->game_object());
        }
        Timeout timeout;
        const auto nextOrLate = [&nextLevel, &timeout] { return nextLevel() || timeout.Expired(); };
        co_await engine::wait_until(nextOrLate);
        // A click that failed also ends up here after the wait, but Fail keeps its earlier and
        // more exact reason.
        if (!nextLevel()) {
            Fail("the success screen's continue button did not lead to the next level");
        }
        // Leaves before the grocery offers, so those that follow the last win are not taken.
        if (last) {
            break;
        }
        co_await TakeGroceryOffers();
    }
    // Set after a failure too, so Finished() alone does not mean that the levels were won;
    // Failure() tells the two apart.
    m_finished = true;
}

engine::Routine FridgeAutoplay::TakeGroceryOffers() {
    // The pop-up opens with the success screen's close; its cards get their offers on its
    // first frame.
    co_await engine::next_frame();
    co_await engine::next_frame();
    GroceryShopScreen* shop = world().find_object_of_type<GroceryShopScreen>();
    // Not each win brings the pop-up, so its absence is no failure.
    if (shop == nullptr) {
        co_return;
    }
    engine::Ref<GroceryShopScreen> open(shop);
    // Runs over a copy of the list, because the routine is suspended during each click and the
    // screen may change its cards or close meanwhile.
    for (const auto& card : std::vector<engine::Ref<UIGroceryItem>>(shop->GroceryItems)) {
        if (Failed() || !open) {
            co_return;
        }
        // What the coins pay for is taken; video offers are left.
        if (card && card->game_object().active_in_hierarchy() &&
            card->Look() == GroceryCardLook::Coin) {
            co_await Click(card->game_object());
        }
    }
    // The next button comes a moment later, growing in.
    const engine::TweenSystem& tweens = world().system<engine::TweenSystem>();
    Timeout timeout;
    const auto nextShown = [&open, &tweens, &timeout] {
        const engine::ui::Button* next = open ? open->NextButton.get() : nullptr;
        // A vanished screen or button ends the wait as well, and the check below then leaves
        // without a failure.
        return timeout.Expired() || next == nullptr ||
               (next->game_object().active_in_hierarchy() &&
                !tweens.is_tweening(next->transform()));
    };
    co_await engine::wait_until(nextShown);
    if (!open || !open->NextButton) {
        co_return;
    }
    co_await Click(open->NextButton->game_object());
    co_await engine::next_frame();
    // Click has already waited one frame after the release; with the one above, the screen has two
    // frames to go away.
    if (open) {
        Fail("the grocery pop-up's next button did not close it");
    }
}

engine::Routine FridgeAutoplay::PlayLevel() {
    // The launch cover takes every touch until it has gone.
    const auto ready = [] {
        // This wait has no time limit, so loading may take as long as it needs. The order matters:
        // LevelManager::Instance() is tested before its LevelData is read.
        const GamePlay* play = GamePlay::Instance();
        return Launch::Instance() == nullptr && play && play->IsStageReady && Playing() &&
               LevelManager::Instance() && LevelManager::Instance()->LevelData;
    };
    co_await engine::wait_until(ready);
    // A closed cover is destroyed at the end of its frame.
    co_await engine::next_frame();
    co_await ClosePopups();

    LevelManager& levels = Levels();
    const BasketLayoutAsset* layout =
        levels.LevelData ? levels.LevelData->CurrentBasketLayout : nullptr;
    const auto layoutIndex = [layout](const BasketController& basket) {
        if (layout == nullptr) {
            return 0;
        }
        for (std::size_t i = 0; i < layout->BasketLayoutList.size(); ++i) {
            // Compared by address, so BasketLayout has to point into this very list. A basket from
            // elsewhere gets the list's size as its index and sorts behind those of equal volume.
            if (&layout->BasketLayoutList[i] == basket.BasketLayout) {
                return static_cast<int>(i);
            }
        }
        return static_cast<int>(layout->BasketLayoutList.size());
    };
    // A copy, so that sorting here and moving the stuck basket forward leave the level's own list
    // as it is.
    std::vector<engine::Ref<BasketController>> order = levels.BasketControllers;
    // Volumes 4, 8 and 4 at layout places 0, 1 and 2 are played in the order 1, 0, 2. Large items
    // come first because small ones can still use the gaps left over. A basket without a layout
    // counts as volume 0 and comes last.
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        const int va = a->BasketLayout ? a->BasketLayout->ItemSize.Volume() : 0;
        const int vb = b->BasketLayout ? b->BasketLayout->ItemSize.Volume() : 0;
        return va != vb ? va > vb : layoutIndex(*a) < layoutIndex(*b);
    });

    co_await OpenDoor();
    const auto anyLeft = [&order] {
        // A basket that has been destroyed counts as empty.
        return std::any_of(order.begin(), order.end(), [](const auto& basket) {
            return basket && basket->GetActiveObjectCount() > 0;
        });
    };
    // A basket whose items fit nowhere any more gets room made by erasing a drawer, and then
    // goes first; the items erased are back in their baskets for the next pass.
    for (int erasures = 0; !Failed() && Playing() && anyLeft();) {
        // Cleared for each pass, since PlaceAll sets it and the loop below stops at the first
        // stuck basket.
        m_stuck = nullptr;
        for (const auto& basket : order) {
            if (Failed() || !Playing() || m_stuck) {
                break;
            }
            if (basket && basket->GetActiveObjectCount() > 0) {
                co_await PlaceAll(*basket);
            }
        }
        // Goes back to the loop condition, which ends the play on a failure, a win or empty
        // baskets and otherwise starts another pass.
        if (!m_stuck || Failed() || !Playing()) {
            continue;
        }
        engine::Ref<BasketController> stuck = m_stuck;
        // With a limit of 4, the first four stuck baskets each get a drawer erased and the fifth
        // one fails the level.
        if (++erasures > kMaxErasures) {
            Fail(fmt::format(
                "strokes placed {} of {} items; basket {} ({}) is stuck after {} erasures",
                levels.CompletedCount, levels.TotalCount, levels.BasketIdOf(*stuck),
                stuck->BasketLayout ? stuck->BasketLayout->ItemSize.GetSizeString() : "?",
                kMaxErasures));
            break;
        }
        co_await MakeRoom();
        // Stable, so the others keep their order by volume: with C stuck, A, B, C becomes C, A, B.
        std::stable_partition(order.begin(), order.end(),
                              [&stuck](const auto& basket) { return basket == stuck; });
    }
    if (Failed()) {
        // Without a failure the baskets are empty or the play has left Gaming; either way the
        // success screen has to follow within the timeout.
        co_return;
    }
    // The win: the level flow runs its sequence and opens the success screen.
    const auto won = [] { return SuccScreen::Instance() != nullptr; };
    Timeout timeout;
    const auto wonOrLate = [&won, &timeout] { return won() || timeout.Expired(); };
    co_await engine::wait_until(wonOrLate);
    if (!won()) {
        Fail(fmt::format("placed {} of {} items and the level did not end as won",
                         levels.CompletedCount, levels.TotalCount));
    }
}

// Passes over the drawers until the basket is empty or a whole pass places nothing. The state is
// tested again after each await, since a stroke can empty the basket or win the level.
engine::Routine FridgeAutoplay::PlaceAll(BasketController& target) {
    LevelManager& levels = Levels();
    engine::Ref<BasketController> basket(&target);
    co_await Select(target);
    while (!Failed() && Playing() && basket && basket->GetActiveObjectCount() > 0) {
        const int before = basket->GetActiveObjectCount();
        // Copied because the routine is suspended inside the loop while the level could change its
        // list.
        for (const auto& grid : std::vector<engine::Ref<BaseBoxGrid>>(levels.baseboxGrids)) {
            if (Failed() || !Playing() || !basket || basket->GetActiveObjectCount() == 0) {
                break;
            }
            // Comes back at once when this drawer is already open and ready.
            co_await OpenDrawer(*grid);
            co_await Wipe(*grid);
            for (int row = 0; grid && row < grid->Model().SizeY(); ++row) {
                if (Failed() || !Playing() || !basket || basket->GetActiveObjectCount() == 0) {
                    break;
                }
                co_await Stroke(*grid, row);
            }
        }
        // From 6 items, a pass that leaves 2 earns another pass; if 2 are still left after that,
        // the basket is stuck. This is no failure yet: PlayLevel decides whether to erase a
        // drawer.
        if (!Failed() && Playing() && basket && basket->GetActiveObjectCount() == before) {
            m_stuck = basket;
            co_return;
        }
    }
}

engine::Routine FridgeAutoplay::MakeRoom() {
    // The drawer holding the most items is emptied.
    engine::Ref<BaseBoxGrid> fullest;
    for (const auto& grid : Levels().baseboxGrids) {
        // Starting from 0 with a strict comparison passes over empty drawers and keeps the first
        // of equals: counts of 0, 5 and 5 choose the second drawer.
        if (grid && grid->ItemCount() > (fullest ? fullest->ItemCount() : 0)) {
            fullest = grid;
        }
    }
    if (!fullest) {
        Fail("a basket is stuck and no drawer holds an item to erase");
        co_return;
    }
    co_await OpenDrawer(*fullest);
    co_await PressUndo();
    // Has to hold before the strokes below, because the same Stroke places items outside erase
    // mode.
    if (!Failed() && !Levels().IsEraseMode) {
        Fail("the Undo button did not switch erase mode on");
    }
    // A stroke takes back the top item under each of its steps, so stacks need a pass a layer.
    for (int pass = 0; pass < 8 && !Failed() && Playing() && fullest && fullest->ItemCount() > 0;
         ++pass) {
        // Each pass takes every row once. Eight passes clear stacks of up to eight items; what is
        // left after them is reported below.
        for (int row = 0; fullest && row < fullest->Model().SizeY() && !Failed(); ++row) {
            co_await Stroke(*fullest, row);
        }
    }
    if (!Failed() && fullest && fullest->ItemCount() > 0) {
        Fail("strokes in erase mode left items in the drawer");
    }
    // An emptied drawer hides the button; the next basket selected leaves erase mode.
}

// One press is enough while erasing can be had at once. When the button offers a video instead,
// that press starts it and a second one is needed afterwards.
engine::Routine FridgeAutoplay::PressUndo() {
    GameScreen* hud = GameScreen::Get();
    if (hud == nullptr || !hud->Undo || !hud->Undo->Button) {
        Fail("there is no Undo button");
        co_return;
    }
    engine::Ref<ButtonUndo> undo = hud->Undo;
    co_await Click(undo->Button->game_object());
    if (!undo || Failed() || !undo->IsPlayVideo()) {
        co_return;
    }
    // Out of chances and coins: the video buys more, and the next press spends one.
    Timeout timeout;
    // After a timeout the button is pressed again all the same; if erase mode is still off then,
    // MakeRoom reports it.
    const auto answered = [undo, &timeout] {
        return !undo || !undo->IsPlayVideo() || timeout.Expired();
    };
    co_await engine::wait_until(answered);
    if (undo && !Failed()) {
        co_await Click(undo->Button->game_object());
    }
}

engine::Routine FridgeAutoplay::ClosePopups() {
    // Offers and prompts over the play (the rating prompt, the bonus offer, the invitation)
    // are declined with their close buttons; the success screen stays.
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr || !ui->Popup) {
        co_return;
    }
    // The bonus offer shows its decline a moment after it opens.
    const auto declineShown = [] {
        // Without a bonus offer, or with one that has no decline button, the wait ends at once.
        const BonusLevelScreen* offer =
            engine::World::current().find_object_of_type<BonusLevelScreen>();
        return offer == nullptr || !offer->BtnNoThank || offer->BtnNoThank->active_self();
    };
    co_await engine::wait_until(declineShown);
    // Gathered before the first click, as clicking while walking the children could change them
    // underfoot.
    std::vector<engine::Ref<engine::ui::Button>> closes;
    for (engine::Transform* child : ui->Popup->children()) {
        for (engine::ui::Button* button :
             child->game_object().get_components_in_children<engine::ui::Button>()) {
            // Buttons are told apart by this exact object name, so a close button named otherwise
            // is left alone.
            if (button->game_object().name() == "Close") {
                closes.emplace_back(button);
            }
        }
    }
    // The topmost first.
    for (auto it = closes.rbegin(); it != closes.rend() && !Failed(); ++it) {
        // Closing one pop-up may have taken another's button with it.
        if (*it) {
            co_await Click((*it)->game_object());
        }
    }
}

// Looks afresh at each turn for the button to press, until the pop-up has gone. Without a pop-up
// it returns at once, so OpenDrawer can call it after each tap.
engine::Routine FridgeAutoplay::TakeClipRewards() {
    std::vector<PuzzleCollected*> found = world().find_objects_of_type<PuzzleCollected>();
    if (found.empty()) {
        co_return;
    }
    const engine::Ref<PuzzleCollected> popup(found.front());
    // One timeout covers the whole pop-up with all its clicks, not each step.
    Timeout timeout;
    while (popup && !Failed()) {
        if (timeout.Expired()) {
            Fail("the clips-collected pop-up did not close");
            co_return;
        }
        std::vector<NewSkinScreen*> skins = world().find_objects_of_type<NewSkinScreen>();
        // A new-skin screen is answered first, while there is one; otherwise the pop-up's own
        // button is used.
        engine::ui::Button* next =
            skins.empty() ? popup->NoThanksButton.get() : skins.front()->ConfirmButton.get();
        if (next != nullptr && next->game_object().active_in_hierarchy()) {
            co_await Click(next->game_object());
        } else {
            co_await engine::next_frame();
        }
    }
}

// A level without a door, or with its door open already, needs nothing.
engine::Routine FridgeAutoplay::OpenDoor() {
    const ::Level* level = Levels().Level.get();
    FridgeConroller* door = level ? level->fridgeController.get() : nullptr;
    if (door == nullptr || door->isDoorOpened) {
        co_return;
    }
    const auto* collider = door->get_component<engine::BoxCollider>();
    if (collider == nullptr) {
        Fail("the fridge door has no collider to tap");
        co_return;
    }
    co_await Tap(FrontOf(*collider));
    // Read right after the tap, so the flag has to be set by the tap itself and not at the end of
    // the swing, which is awaited separately below.
    if (!door->isDoorOpened) {
        Fail("a tap on the fridge door did not open it");
        co_return;
    }
    const engine::Ref<FridgeConroller> swinging(door);
    const auto open = [swinging] {
        return !swinging || !engine::World::current().system<engine::TweenSystem>().is_tweening(
                                swinging->transform());
    };
    co_await engine::wait_until(open);
}

// Returns at once when no drawer is active, so callers need not ask first.
engine::Routine FridgeAutoplay::CloseDrawer() {
    if (Levels().ActiveBox() == nullptr) {
        co_return;
    }
    GameScreen* hud = GameScreen::Get();
    if (hud == nullptr || !hud->BtnOk) {
        Fail("there is no OK button to close the drawer");
        co_return;
    }
    co_await Click(hud->BtnOk->game_object());
    // The active drawer has to be cleared by the click itself; its movement may last longer.
    if (Levels().ActiveBox() != nullptr) {
        Fail("the OK button left the open drawer open");
        co_return;
    }
    const auto still = [] {
        const auto& grids = LevelManager::Instance()->baseboxGrids;
        // Waits for all drawers to stand still, not just the one being closed, and skips those
        // without a controller.
        return std::none_of(grids.begin(), grids.end(), [](const auto& grid) {
            return grid && grid->BoxController && grid->BoxController->IsMoving();
        });
    };
    co_await engine::wait_until(still);
}

// Closes the drawer that is open, breaks the ice if there is some, then taps until the drawer is
// ready.
engine::Routine FridgeAutoplay::OpenDrawer(BaseBoxGrid& grid) {
    engine::Ref<BoxController> drawer = grid.BoxController;
    if (!drawer) {
        Fail("a drawer has no drawer controller");
        co_return;
    }
    if (Levels().ActiveBox() == drawer.get() && drawer->IsReady) {
        co_return;
    }
    co_await CloseDrawer();
    if (Failed()) {
        co_return;
    }
    const auto* collider = drawer->get_component<engine::BoxCollider>();
    co_await BreakIce(drawer, FrontOf(*collider));
    // A chained drawer opens by itself once its video is watched, an interstitial may come
    // first; a video that could not be shown is asked for again by another tap.
    for (int attempt = 0; attempt < 5 && drawer && !drawer->IsReady && !Failed(); ++attempt) {
        co_await Tap(FrontOf(*collider));
        // A tap may start a video, so it gets the longer limit of kVideoFrames. Each attempt has a
        // timeout of its own.
        Timeout timeout{kVideoFrames};
        const auto opened = [drawer, &timeout] {
            return !drawer || (drawer->IsBoxActive && drawer->IsReady) || timeout.Expired();
        };
        co_await engine::wait_until(opened);
        // A clips-collected pop-up would take the next tap or stroke, so it is cleared before
        // either.
        co_await TakeClipRewards();
    }
    if (!drawer || !drawer->IsReady) {
        Fail(fmt::format("a tap on drawer {} did not open it", grid.game_object().name()));
    }
}

// On three columns this is a press at column 0, drags to 1 and 2 and a release at 2, each in its
// own frame. With one column, press and release fall on the same point.
engine::Routine FridgeAutoplay::Stroke(BaseBoxGrid& grid, int row) {
    const int columns = grid.Model().SizeX();
    if (!Press(grid.ColumnScreenPoint({0, row}))) {
        co_return;
    }
    co_await engine::next_frame();
    // Stops dragging once the play has ended, since the touch pad may then be covered; the release
    // below is still sent.
    for (int x = 1; x < columns && Playing(); ++x) {
        if (!Drag(grid.ColumnScreenPoint({x, row}))) {
            co_return;
        }
        co_await engine::next_frame();
    }
    // A stroke that won the level ends with its release wherever the finger is.
    world().system<engine::input::PointerInput>().release(
        grid.ColumnScreenPoint({columns - 1, row}));
    // Lets the release take effect before the caller counts the items again.
    co_await engine::next_frame();
}

engine::Routine FridgeAutoplay::ScrollTowards(BasketController& basket) {
    BasketManager& row = *BasketManager::Instance();
    const float width = static_cast<float>(engine::Screen::width());
    // After 12 drags it gives up without a failure; the tap in Select then shows whether the
    // basket can be reached.
    for (int attempt = 0; attempt < 12 && !Failed(); ++attempt) {
        const glm::vec2 at = ScreenOf(basket.transform().position());
        // The middle three fifths of the width will do: x between 216 and 864 on a screen 1080
        // wide.
        if (at.x > 0.2f * width && at.x < 0.8f * width) {
            co_return;
        }
        // Grab the row in the middle of the screen and pull the basket towards it.
        auto* collider = row.get_component<engine::BoxCollider>();
        const glm::vec2 grab(width / 2.0f, ScreenOf(row.basePosition).y);
        engine::RaycastHit hit;
        if (collider == nullptr ||
            !collider->raycast(Camera().screen_point_to_ray(grab), 1e6f, hit)) {
            co_return;
        }
        // The row's own z axis in world space, the direction in which it is scrolled.
        const engine::Vec3 axis =
            glm::normalize(row.transform().rotation() * engine::Vec3(0.0f, 0.0f, 1.0f));
        // The basket goes towards the point of the row under the middle of the screen.
        const float shift =
            std::clamp(glm::dot(hit.point - basket.transform().position(), axis), -1.5f, 1.5f);
        const glm::vec2 to = ScreenOf(hit.point + axis * shift);
        if (!Press(grab)) {
            co_return;
        }
        co_await engine::next_frame();
        // The way is split into four equal steps: from x = 540 to 340 the finger passes 490, 440
        // and 390.
        for (int i = 1; i <= 4; ++i) {
            if (!Drag(grab + (to - grab) * (static_cast<float>(i) / 4.0f))) {
                co_return;
            }
            co_await engine::next_frame();
        }
        Release(to);
        co_await engine::next_frame();
    }
}

engine::Routine FridgeAutoplay::Select(BasketController& basket) {
    BasketManager& row = *BasketManager::Instance();
    // The basket already selected is kept as it is, with any open drawer left open.
    if (row.selectedBasket.get() == &basket) {
        co_return;
    }
    co_await CloseDrawer();
    co_await ScrollTowards(basket);
    if (Failed()) {
        co_return;
    }
    // The point is worked out after the scrolling, which moves the basket.
    co_await Tap(BasketTapPoint(row, basket, Camera()));
    if (!Failed() && row.selectedBasket.get() != &basket) {
        Fail(fmt::format("a tap on basket {} of the row did not select it",
                         Levels().BasketIdOf(basket)));
    }
}

FridgeAutoplay& StartFridgeAutoplay(engine::World& world, int levels) {
    engine::GameObject& object = world.create_object("FridgeAutoplay");
    world.dont_destroy_on_load(object);
    FridgeAutoplay& player = object.add_component<FridgeAutoplay>();
    // Set in time although the component exists already, since Run first reads it after a win.
    player.LevelsToWin = levels;
    return player;
}

glm::vec2 FridgeAutoplay::BasketTapPoint(const BasketManager& row, const BasketController& basket,
                                         const engine::Camera& camera) {
    // On the face of the row's collider towards the camera, over the basket's slot, so that
    // the ray meets the row exactly there.
    const engine::Transform& rt = row.transform();
    const auto* collider = row.get_component<engine::BoxCollider>();
    // In the row's own space the slot is given by z alone, whatever the row's rotation.
    const engine::Vec3 local = rt.inverse_transform_point(basket.transform().position());
    // Just inside the faces, as in FrontOf: a collider 2 wide gives 0.98 to either side. Without a
    // collider both candidates fall together at x = 0, at the basket's own height.
    const float half_x = collider ? collider->size().x / 2.0f * 0.98f : 0.0f;
    const float y = collider ? collider->center().y : local.y;
    const engine::Vec3 a = rt.transform_point({half_x, y, local.z});
    const engine::Vec3 b = rt.transform_point({-half_x, y, local.z});
    const engine::Vec3 eye = camera.transform().position();
    return glm::vec2(
        camera.world_to_screen_point(glm::length(a - eye) < glm::length(b - eye) ? a : b));
}
