#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

// The undo button in its least form: the in-game screen shows, hides and resets it, and a press
// on empty space or the OK button leaves erase mode through it. The button itself (erase mode,
// its chances and its video) comes with the undo button's own screen.
class ButtonUndo : public engine::ComponentBase<ButtonUndo> {
  public:
    void Show() { game_object().set_active(true); }
    void Hide() { game_object().set_active(false); }
    void ResetButton() {}
    // Leaves erase mode.
    static void CanceUndo();
};
