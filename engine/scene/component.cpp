/*
 * Reaches a component's transform and world through its object, and runs registered methods by
 * name. Enabling is handed to the world rather than done on the flag here. A call that finds no
 * method is logged, then passed to the installed handler, if any.
 */
#include "engine/scene/component.hpp"

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {

// Beyond what Object copies, only the enabled flag and the methods carry over: the copy starts
// unattached, not awoken and not started.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), methods_(other.methods_) {}

Transform& Component::transform() const {
    return game_object_->transform();
}

World& Component::world() const {
    return game_object_->world();
}

void Component::set_enabled(bool enabled) {
    world().set_component_enabled(*this, enabled);
}

bool Component::is_active_and_enabled() const {
    return enabled_ && game_object_ != nullptr && game_object_->active_in_hierarchy();
}

bool Component::has_method(std::string_view method) const {
    for (const auto& m : methods_) {
        if (m.name == method) {
            return true;
        }
    }
    return false;
}

bool Component::call_method(std::string_view method) {
    for (const auto& m : methods_) {
        if (m.name == method) {
            // The local copy keeps the callable alive even if the method it runs changes methods_.
            auto call = m.call;
            call(*this);
            return true;
        }
    }
    report_missing_method("no method \"" + std::string(method) + "\" on " + game_object_->name());
    return false;
}

namespace {
Static<MissingMethodHandler> s_missing_method_handler;
}  // namespace

void report_missing_method(std::string_view message) {
    log::error(message);
    if (const auto& handler = s_missing_method_handler.get()) {
        handler(message);
    }
}

void set_missing_method_handler(MissingMethodHandler handler) {
    s_missing_method_handler = std::move(handler);
}

}  // namespace engine
