#include "ui/button_undo.hpp"

#include "engine/scene/game_object.hpp"
#include "puzzle/scene/level_manager.hpp"

void ButtonUndo::CanceUndo() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->CancelEraseMode();
    }
}
