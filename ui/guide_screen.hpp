#pragma once

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "ui/ui_screen.hpp"

// The steps of the first level's guide a player has done.
struct GuideSteps {
    bool OpenDoor = false;
    bool OpenBox = false;
    bool SelectBasket = false;
    bool PlaceObject = false;
    bool ClickUndo = false;
    bool Erase = false;
};

// The hint for the first step not yet done ("OpenDoor", "OpenBox", "SelectBasket",
// "PlaceObject", "ClickUndo", "PickObject"); empty once every step is done.
std::string GuideChainTrigger(const GuideSteps& done);

// The tutorial overlay of the first two levels: a pointing hand that shows the next step, a
// finger over the undo button, and the dirty drawer's hint. On level 1 it leads through the
// chain of steps, always showing the first one missing; on level 2 it shows how to drag the
// basket row until the row is dragged. The play reports each action to it; it never takes a
// touch.
class GuideScreen : public UISingletonScreen<GuideScreen> {
  public:
    // The hand (its picture and its line of text) and the undo finger.
    engine::Ref<engine::GameObject> Hand;
    engine::Ref<engine::ui::Text> HandText;
    engine::Ref<engine::GameObject> UndoButtomFinger;
    engine::Ref<engine::GameObject> DirtyBoxGuide;

    // The hand's animation: the last trigger fired.
    const std::string& Ani() const { return m_trigger; }
    const GuideSteps& Steps() const { return m_steps; }

    void OnStartGame();
    void OnGameFinish();
    void OnOpenDoor();
    void OnOpenBox();
    void OnSelectBasket();
    void OnPlaceObject();
    void OnClickUndo();
    void OnErase();
    void OnScrollBasketList();
    void ShowDirtyBoxGuide();
    void HideDirtyBoxGuide();

    // The hand follows the thing its trigger points at.
    void late_update() override;
    void visit_refs(engine::RefVisitor& v) override {
        v(Hand);
        v(HandText);
        v(UndoButtomFinger);
        v(DirtyBoxGuide);
    }

    // The overlay, a full-screen node of `parent`.
    static GuideScreen& Build(engine::Transform& parent);

  private:
    // Reports count on levels 1 and 2 while the level is in the hall or in play.
    static bool Listening();
    void Report(bool GuideSteps::*step);
    void RunChain();
    void SetTrigger(const std::string& trigger);
    // Where the hand goes for the current trigger, in screen pixels; false for nowhere.
    bool HandTarget(engine::ui::Vec2& point) const;
    void PlaceAt(engine::GameObject& object, engine::ui::Vec2 screenPoint);

    GuideSteps m_steps;
    bool m_hasScrollBasketList = false;
    std::string m_trigger;
};
