#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

// The undo button in its least form: the in-game screen asks it to show, hide and reset, and a
// press on empty space or the OK button leaves erase mode through it. It stays out of sight
// until it is a control of its own (erase mode, its chances and its video), so that no dead
// button is drawn.
class ButtonUndo : public engine::ComponentBase<ButtonUndo> {
  public:
    // The in-game screen would have it shown.
    bool IsShown = false;
    void Show() { IsShown = true; }
    void Hide() {
        IsShown = false;
        game_object().set_active(false);
    }
    void ResetButton() {}
    // Leaves erase mode.
    static void CanceUndo();
};
