/*
 * Destroys or deactivates its object along three paths: the timed routine that Init starts, an
 * animation end report, or being disabled. The last two act only when their flags are set.
 */
#include "framework/components/auto_desactive.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

AutoDesactive::AutoDesactive() {
    register_method("Init", &AutoDesactive::Init);
    register_method("Desactive", &AutoDesactive::Desactive);
    // The name is bound to the argument-free method, not to the public one of that name, which
    // takes an id.
    register_method("OnAnimationPlayFinished", &AutoDesactive::DismissOnAnimationEnd);
}

void AutoDesactive::Init() {
    engine::start_routine(*this, DestroyAfterDelay());
}

engine::Routine AutoDesactive::DestroyAfterDelay() {
    if (IgnoreTimeScale) {
        co_await engine::wait_seconds_realtime(Delay);
    } else {
        co_await engine::wait_seconds(Delay);
    }
    world().destroy(game_object());
    co_await engine::next_frame();
}

void AutoDesactive::Desactive() {
    game_object().set_active(false);
}

void AutoDesactive::OnAnimationPlayFinished(int /*animId*/) {
    DismissOnAnimationEnd();
}

void AutoDesactive::OnAnimationPlayFinished2(const std::string& /*animId*/) {
    DismissOnAnimationEnd();
}

void AutoDesactive::DismissOnAnimationEnd() {
    if (DismissByAnimEvent) {
        world().destroy(game_object());
    }
}

void AutoDesactive::on_disable() {
    // Desactive also gets here by way of set_active, so with this flag on it destroys the object.
    if (DismissWhenInvisible) {
        world().destroy(game_object());
    }
}
