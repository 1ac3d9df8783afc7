/*
 * Starts a routine that waits out the delay, then destroys the whole object.
 */
#include "app/effects/auto_destroy.hpp"

#include "engine/scene/world.hpp"

void AutoDestroy::start() {
    engine::start_routine(*this, DestroyLater());
}

engine::Routine AutoDestroy::DestroyLater() {
    co_await engine::wait_seconds(delay);
    world().destroy(game_object());
}
