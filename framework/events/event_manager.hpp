#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/statics.hpp"
#include "engine/scene/object.hpp"

// A string-keyed event dispatcher. The game never makes one; it is kept in its least form.
//
// Two kinds of receiver hear an event name: handler objects (IEvent), one list per dispatcher,
// made by Init from the handler types declared with DeclareHandler; and listeners, callbacks
// registered for an engine object, shared by every dispatcher in the process.

// Throws std::logic_error for a Handle form that a handler does not take.
[[noreturn]] void ThrowEventNotImplemented(std::string_view form);

class IEvent {
  public:
    virtual ~IEvent() = default;
    virtual void Handle() = 0;
    virtual void Handle(const std::any& argument) = 0;
};

// A handler without argument: Handle() runs Run(); Handle(argument) throws std::logic_error.
class AEvent : public IEvent {
  public:
    void Handle() override { Run(); }
    void Handle(const std::any& argument) override;

  protected:
    virtual void Run() = 0;
};

// A handler with an argument of type A: Handle(argument) runs Run(a); Handle() throws
// std::logic_error, as does an argument of another type.
template <class A>
class AEventOf : public IEvent {
  public:
    void Handle() override;
    void Handle(const std::any& argument) override { Run(std::any_cast<const A&>(argument)); }

  protected:
    virtual void Run(const A& argument) = 0;
};

// Writes "test" to the log.
class TestEvent : public AEvent {
  protected:
    void Run() override;
};

struct EventListener {
    engine::Ref<const engine::Object> obj;
    std::string type;
    // Names the callback, so that registering the same one twice is seen.
    std::string method;
    std::function<void()> funcDelegate;
    std::function<void(const std::any&)> funcOneParamDelegate;
};

class EventManager {
  public:
    using HandlerFactory = std::function<std::shared_ptr<IEvent>()>;

    // Runs Init.
    EventManager();

    // Declares a handler type for an event name: every later Init makes one of it.
    static void DeclareHandler(std::string type, HandlerFactory make);

    // Empties the handler and listener lists, then makes one handler of each declared type.
    void Init();

    // Adds a listener of `obj` for `type`, unless one of the same object, name and method is
    // there already. A listener takes either no argument or one.
    void Register(const engine::Object& obj, std::string type, std::string method,
                  std::function<void()> callback);
    void Register(const engine::Object& obj, std::string type, std::string method,
                  std::function<void(const std::any&)> callback);
    // Drops the listeners of `obj`, and those whose object is gone.
    void Unregister(const engine::Object& obj);

    // The handlers of the name, then its listeners; one that throws is logged and the rest
    // still run.
    void Send(std::string_view type);
    template <class A>
    void Send(std::string_view type, const A& a) {
        SendWith(type, std::any(a));
    }

    std::size_t HandlerCount(std::string_view type) const;
    static std::size_t ListenerCount(std::string_view type);

  private:
    using ListenerTable = std::map<std::string, std::vector<EventListener>, std::less<>>;

    void SendWith(std::string_view type, const std::any& argument);
    void AddListener(EventListener listener);

    static inline engine::Static<std::vector<std::pair<std::string, HandlerFactory>>> s_declared;
    static inline engine::Static<ListenerTable> s_listeners;

    std::map<std::string, std::vector<std::shared_ptr<IEvent>>, std::less<>> allEvents;
};

template <class A>
void AEventOf<A>::Handle() {
    ThrowEventNotImplemented("Handle()");
}
