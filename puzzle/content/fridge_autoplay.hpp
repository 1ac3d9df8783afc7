#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/pointer_input.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

class BaseBoxGrid;
class BasketController;
class BoxController;
class BasketManager;
class GashaponScreen;
namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine
namespace engine::ui {
class Button;
}

// The fridge mode's built-in player. It plays the level on screen as a person would, through
// the pointer alone, one pointer event a frame: it taps the door open, selects baskets by item
// volume (largest first, scrolling the row to bring each into view), taps drawers open (watching
// the video of a chained one, breaking the ice of an iced one), strokes each drawer row by row
// until the basket is empty, closes drawers with the HUD's OK button, and after a win clicks the
// success screen's continue button and on the grocery pop-up takes what its coins pay for.
// Holding a capsule token at a level's start, it opens the capsule machine, spins and claims.
// When a basket's items fit nowhere it presses Undo, erases the fullest drawer and places that
// basket first. Every touch must land inside the screen on the touch pad, and every control it
// clicks must be drawn and enabled: anything else stops it with a failure.
class FridgeAutoplay : public engine::ComponentBase<FridgeAutoplay> {
  public:
    // Wins after which it stops; 0 plays on.
    int LevelsToWin = 0;
    // After a win, click the success screen's continue button; without, wait for the next level to
    // start.
    bool ClickNext = true;

    int LevelsWon() const { return m_levelsWon; }
    // The coins the success screens named as won when it clicked on.
    int CoinsShown() const { return m_coinsShown; }
    bool Finished() const { return m_finished; }
    // Why it stopped short, when it did.
    const std::string& Failure() const { return m_failure; }

    void start() override;

    // The screen point a tap on `basket` goes to: over its slot, on the row's face towards the
    // camera.
    static glm::vec2 BasketTapPoint(const BasketManager& row, const BasketController& basket,
                                    const engine::Camera& camera);

  private:
    engine::Routine Run();
    engine::Routine PlayLevel();
    // At a level's start with a token in hand, spins the capsule machine for each token and
    // claims each trophy, then goes back to the fridge.
    engine::Routine SpinCapsuleMachine();
    // Clicks that button of the capsule machine's screen once it is drawn and free of the mask.
    engine::Routine ClickCapsuleScreen(engine::Ref<engine::ui::Button> GashaponScreen::*button,
                                       const char* failure);
    engine::Routine ClosePopups();
    // On the grocery pop-up after a win: taps every card the coins pay for, then the next
    // button.
    engine::Routine TakeGroceryOffers();
    // Watches a clips-collected pop-up through and goes on with its buttons.
    engine::Routine TakeClipRewards();
    engine::Routine OpenDoor();
    engine::Routine Select(BasketController& basket);
    // Strokes the basket's items into the drawers; sets m_stuck when a pass places none.
    engine::Routine PlaceAll(BasketController& basket);
    // Empties the fullest drawer in erase mode, the Undo button pressed as a player would.
    engine::Routine MakeRoom();
    engine::Routine PressUndo();
    engine::Routine ScrollTowards(BasketController& basket);
    engine::Routine OpenDrawer(BaseBoxGrid& grid);
    // Has the padlock's video of an iced drawer and breaks its ice by taps at `at`.
    engine::Routine BreakIce(engine::Ref<BoxController> drawer, glm::vec2 at);
    engine::Routine CloseDrawer();
    engine::Routine Stroke(BaseBoxGrid& grid, int row);
    // Wipes the open drawer clean when it is dirty (fridge_autoplay_wipe.cpp).
    engine::Routine Wipe(BaseBoxGrid& grid);
    engine::Routine Tap(glm::vec2 point);
    engine::Routine Click(engine::GameObject& control);
    // Queues one pointer event; false (with the failure set) for a point off the screen or over
    // a control.
    bool Queue(engine::input::PointerEventKind kind, glm::vec2 point);
    bool Press(glm::vec2 point) { return Queue(engine::input::PointerEventKind::Press, point); }
    bool Drag(glm::vec2 point) { return Queue(engine::input::PointerEventKind::Drag, point); }
    bool Release(glm::vec2 point) { return Queue(engine::input::PointerEventKind::Release, point); }
    bool Reachable(glm::vec2 point);
    // Inside the screen and over the touch pad, not a control.
    static bool OverPlay(glm::vec2 point);
    static bool OnScreen(glm::vec2 point);
    bool Fail(std::string why);
    bool Failed() const { return !m_failure.empty(); }

    engine::Ref<BasketController> m_stuck;
    int m_levelsWon = 0;
    int m_coinsShown = 0;
    bool m_finished = false;
    std::string m_failure;
};

// A player on an object of its own that survives scene loads; `levels` as LevelsToWin.
FridgeAutoplay& StartFridgeAutoplay(engine::World& world, int levels);
