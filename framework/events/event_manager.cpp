/*
 * Dispatches named events to handler objects first, then to registered listeners. Handlers belong
 * to one dispatcher and are built by Init from the declared factories, while declarations and
 * listeners are static and shared. Both send paths look up the name, copy the list found and run
 * each receiver guarded. An unknown name does nothing.
 */
#include "framework/events/event_manager.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

void ThrowEventNotImplemented(std::string_view form) {
    throw std::logic_error("event handler does not implement " + std::string(form));
}

void AEvent::Handle(const std::any& /*argument*/) {
    ThrowEventNotImplemented("Handle(argument)");
}

void TestEvent::Run() {
    engine::log::info("test");
}

EventManager::EventManager() {
    Init();
}

void EventManager::DeclareHandler(std::string type, HandlerFactory make) {
    s_declared->emplace_back(std::move(type), std::move(make));
}

void EventManager::Init() {
    allEvents.clear();
    // The table is shared, so constructing another dispatcher or calling Init again also drops
    // listeners registered through the existing ones.
    s_listeners->clear();
    for (const auto& [type, make] : s_declared.get()) {
        // Handlers run in declaration order, and a type declared twice for one name gets two. One
        // declared later is missing until the next Init.
        allEvents[type].push_back(make());
    }
}

void EventManager::AddListener(EventListener listener) {
    auto& list = s_listeners.get()[listener.type];
    for (const EventListener& existing : list) {
        // The callbacks themselves are not compared. If an object registers "OnHit" without an
        // argument and then "OnHit" with one for the same event, only the first stays.
        if (existing.obj == listener.obj && existing.method == listener.method) {
            return;
        }
    }
    list.push_back(std::move(listener));
}

void EventManager::Register(const engine::Object& obj, std::string type, std::string method,
                            std::function<void()> callback) {
    AddListener({&obj, std::move(type), std::move(method), std::move(callback), nullptr});
}

void EventManager::Register(const engine::Object& obj, std::string type, std::string method,
                            std::function<void(const std::any&)> callback) {
    AddListener({&obj, std::move(type), std::move(method), nullptr, std::move(callback)});
}

void EventManager::Unregister(const engine::Object& obj) {
    for (auto& [type, list] : s_listeners.get()) {
        std::erase_if(list, [&](const EventListener& l) { return !l.obj || l.obj.get() == &obj; });
    }
}

void EventManager::Send(std::string_view type) {
    if (const auto it = allEvents.find(type); it != allEvents.end()) {
        // The copy keeps the loop valid and its handlers alive if one of them calls Init.
        const auto handlers = it->second;
        for (const auto& handler : handlers) {
            engine::World::guarded("event handler", [&] { handler->Handle(); });
        }
    }
    // Looked up after the handlers have run, so a listener that a handler registers is already
    // called by this send.
    if (const auto it = s_listeners->find(type); it != s_listeners->end()) {
        // Iterating a copy lets a callback register or unregister freely. One removed during the
        // loop still runs this time, and one added waits for the next send.
        const auto listeners = it->second;
        for (const EventListener& listener : listeners) {
            if (listener.funcDelegate) {
                engine::World::guarded("event listener", listener.funcDelegate);
            }
        }
    }
}

void EventManager::SendWith(std::string_view type, const std::any& argument) {
    if (const auto it = allEvents.find(type); it != allEvents.end()) {
        const auto handlers = it->second;
        for (const auto& handler : handlers) {
            engine::World::guarded("event handler", [&] { handler->Handle(argument); });
        }
    }
    if (const auto it = s_listeners->find(type); it != s_listeners->end()) {
        const auto listeners = it->second;
        for (const EventListener& listener : listeners) {
            // Listeners registered without an argument are skipped here, just as Send skips those
            // that take one.
            if (listener.funcOneParamDelegate) {
                engine::World::guarded("event listener",
                                       [&] { listener.funcOneParamDelegate(argument); });
            }
        }
    }
}

std::size_t EventManager::HandlerCount(std::string_view type) const {
    const auto it = allEvents.find(type);
    return it == allEvents.end() ? 0 : it->second.size();
}

std::size_t EventManager::ListenerCount(std::string_view type) {
    const auto it = s_listeners->find(type);
    return it == s_listeners->end() ? 0 : it->second.size();
}
