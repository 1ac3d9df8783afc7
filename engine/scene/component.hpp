#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/object.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;
class Routine;
struct RoutineId;

// A behaviour attached to a scene object. The world calls its hooks:
//   awake and on_enable when it is created (or first activated), start at the next start
//   step, update and late_update every frame, on_disable when it or its object goes inactive,
//   on_destroy when it is removed at the end of the frame of its destroy call.
class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject& game_object() const { return *game_object_; }
    // Whether this component is of the component class that `kind` names (see ComponentBase),
    // without run-time type lookups.
    virtual bool is_kind(const void* kind) const {
        (void)kind;
        return false;
    }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Whether the component takes part in what the UI lays out and draws (a rect, a graphic, a
    // canvas, a layout, a camera): its coming, going and enabling count as changes to the
    // view (see ChangeSerial); those of other components do not.
    virtual bool part_of_view() const { return false; }
    bool is_active_and_enabled() const;

    template <class T>
    T* get_component() const;

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}

    // Lets instantiate redirect handles into the copied subtree: call visitor(ref) for each.
    virtual void visit_refs(RefVisitor& /*visitor*/) {}
    virtual std::unique_ptr<Component> clone() const = 0;

    // Delayed calls by method name, in scaled time. They die with the component (not when it
    // is only disabled).
    void invoke(std::string_view method, float delay_seconds);
    void invoke_repeating(std::string_view method, float delay_seconds, float rate_seconds);
    void cancel_invoke(std::string_view method);
    void cancel_invoke();
    bool is_invoking(std::string_view method) const;
    bool is_invoking() const;

    // Routines owned by this component (see engine/routine/routine.hpp).
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_all_routines();

    // Calls a registered method by name; false, reported as a missing method, when there is
    // none.
    bool call_method(std::string_view method);
    bool has_method(std::string_view method) const;

  protected:
    template <class D>
    void register_method(std::string name, void (D::*method)()) {
        methods_.push_back(
            {std::move(name), [method](Component& self) { (static_cast<D&>(self).*method)(); }});
    }

  private:
    friend class World;
    friend class GameObject;

    struct NamedMethod {
        std::string name;
        std::function<void(Component&)> call;
    };

    GameObject* game_object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_called_ = false;  // on_enable ran and on_disable has not
    std::vector<NamedMethod> methods_;
};

// A call by name (a delayed call, an animation event, a message to an object) that found no
// method: an error, logged, and passed to the handler that a test host installs so that the
// test in which it happens fails.
void report_missing_method(std::string_view message);
using MissingMethodHandler = std::function<void(std::string_view message)>;
void set_missing_method_handler(MissingMethodHandler handler);

// Names a component class so that lookups by type need no run-time type information:
// `class Graphic : public engine::ComponentKind<Graphic> { ... };` for a class that is only
// derived from; ComponentBase (below) for the classes that are attached.
template <class Derived, class Base = Component>
class ComponentKind : public Base {
  public:
    using Base::Base;
    using component_type = Derived;
    static const void* kind() {
        static constexpr char key = 0;
        return &key;
    }
    bool is_kind(const void* key) const override { return key == kind() || Base::is_kind(key); }
};

// Gives a component its clone: `class Door : public engine::ComponentBase<Door> { ... };`
// Derive from another component with `ComponentBase<Door, Screen>`.
template <class Derived, class Base = Component>
class ComponentBase : public ComponentKind<Derived, Base> {
  public:
    using ComponentKind<Derived, Base>::ComponentKind;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// `c` as a T, or none: by the kind check for a class made with ComponentKind<T, ...> (the
// lookups of components by type in every frame are then a few pointer compares), by
// dynamic_cast for anything else (an interface, say).
template <class T>
T* component_cast(Component* c) {
    if constexpr (requires { typename T::component_type; }) {
        if constexpr (std::is_same_v<typename T::component_type, std::remove_const_t<T>>) {
            return c != nullptr && c->is_kind(T::kind()) ? static_cast<T*>(c) : nullptr;
        }
    }
    return dynamic_cast<T*>(c);
}
template <class T>
const T* component_cast(const Component* c) {
    return component_cast<const T>(const_cast<Component*>(c));
}

}  // namespace engine
