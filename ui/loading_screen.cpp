/*
 * Activates the loading screen's object, and later destroys it, not merely deactivates it.
 */
#include "ui/loading_screen.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

void LoadingScreen::Show() {
    game_object().set_active(true);
}

void LoadingScreen::Hide() {
    world().destroy(game_object());
}
