#pragma once

#include "engine/scene/game_object.hpp"
#include "ui/closing_screens.hpp"

// The level-complete pop-up the screen manager can make. The level flow does not open it: a won
// level always ends on the success screen.
class CompleteScreen : public ClosingScreen<CompleteScreen> {
  public:
    static engine::GameObject& BuildTemplate();
};
