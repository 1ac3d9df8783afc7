#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

namespace engine::ui {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
// Linear RGBA, 0..1.
using Color = glm::vec4;

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

// An axis-aligned rectangle: x, y is the bottom-left corner, y grows upwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so that two rects that touch both take a point on the shared edge.
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    // The overlap of two rects; zero-sized where they do not meet.
    Rect intersect(const Rect& other) const {
        const Vec2 lo = glm::max(min(), other.min());
        const Vec2 hi = glm::max(lo, glm::min(max(), other.max()));
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    static Rect from_min_max(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    bool operator==(const Rect&) const = default;
};

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

// Where content sits in its box: text in its rect, children in a layout group.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// 0 left, 0.5 centre, 1 right.
inline float horizontal_fraction(Alignment a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured down from the top, as layout works).
inline float vertical_fraction_from_top(Alignment a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// How many UI listeners have run so far, over every event: the event system reads it around
// a click to tell whether the click reached a handler. Only differences mean anything.
inline std::uint64_t& ui_listener_calls() {
    static std::uint64_t calls = 0;
    return calls;
}

// A list of listeners of a UI control (a button's click, a toggle's change).
//
// Two kinds of listener, both typed, so that a wrong target does not compile:
//  - a member function of a component, `add_listener(screen, &SettingScreen::OnClickClose)`,
//    the kind a screen builder wires. A copy made by instantiate keeps it, pointed at the copy
//    of its component (or at the same component when that is outside the copied subtree);
//  - a function, optionally owned by an object, added by code while the game runs. Copies do
//    not keep these: they capture the original.
//
// Listeners are called members first, then functions, each in the order added. Adding or
// removing listeners while the event is being invoked is safe: one added is first called by
// the next invocation, one removed is not called again.
template <class... Args>
class UiEvent {
  public:
    using Id = std::uint64_t;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : members_(other.members_) {}
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            members_ = other.members_;
            remove_all_listeners();
        }
        return *this;
    }

    Id add_listener(std::function<void(Args...)> listener) {
        return add(std::move(listener), Ref<const Object>(), false);
    }
    // A listener that is dropped once `owner` has been destroyed.
    Id add_listener(const Object& owner, std::function<void(Args...)> listener) {
        return add(std::move(listener), Ref<const Object>(&owner), true);
    }
    // A member function of `target`, taking the event's arguments or none.
    template <class T, class... MethodArgs>
    requires std::is_base_of_v<Component, T>
    void add_listener(T& target, void (T::*method)(MethodArgs...)) {
        members_.push_back({Ref<Component>(&target), [method](Component& c, Args... args) {
                                auto& self = static_cast<T&>(c);
                                if constexpr (sizeof...(MethodArgs) == 0) {
                                    (self.*method)();
                                } else {
                                    (self.*method)(args...);
                                }
                            }});
    }

    void remove_listener(Id id) {
        std::erase_if(runtime_, [&](const std::shared_ptr<Entry>& e) {
            if (e->id == id) {
                e->live = false;
                return true;
            }
            return false;
        });
    }
    // Removes the function listeners; the member ones stay.
    void remove_all_listeners() {
        for (auto& e : runtime_) {
            e->live = false;
        }
        runtime_.clear();
    }
    std::size_t listener_count() const { return runtime_.size(); }
    std::size_t member_listener_count() const { return members_.size(); }

    void invoke(Args... args) {
        const auto members = members_;
        for (const auto& m : members) {
            if (Component* target = m.target.get();
                target != nullptr && !target->is_destroy_pending()) {
                ++ui_listener_calls();
                World::guarded("ui event listener", [&] { m.call(*target, args...); });
            }
        }
        const auto runtime = runtime_;
        for (const auto& e : runtime) {
            if (!e->live) {
                continue;
            }
            if (e->owned && !e->owner) {
                remove_listener(e->id);
                continue;
            }
            ++ui_listener_calls();
            World::guarded("ui event listener", [&] { e->listener(args...); });
        }
    }

    // For the owning component's visit_refs.
    void visit_refs(RefVisitor& visitor) {
        for (auto& m : members_) {
            visitor(m.target);
        }
    }

  private:
    struct Entry {
        Id id;
        std::function<void(Args...)> listener;
        Ref<const Object> owner;
        bool owned = false;
        bool live = true;
    };
    struct Member {
        Ref<Component> target;
        std::function<void(Component&, Args...)> call;
    };

    Id add(std::function<void(Args...)> listener, Ref<const Object> owner, bool owned) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++next_id_;
        entry->listener = std::move(listener);
        entry->owner = owner;
        entry->owned = owned;
        runtime_.push_back(entry);
        return entry->id;
    }

    std::vector<Member> members_;
    std::vector<std::shared_ptr<Entry>> runtime_;
    Id next_id_ = 0;
};

}  // namespace engine::ui

namespace engine::ui {

// A provider of layout sizes for its object (a text, an image, a layout group, a
// LayoutElement). Each value is -1 when the provider has no say. Of several providers on one
// object, the one with the highest priority that has a say wins; among equal priorities, the
// largest value.
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float min_size(Axis /*axis*/) const { return -1.0f; }
    virtual float preferred_size(Axis /*axis*/) const { return -1.0f; }
    virtual float flexible_size(Axis /*axis*/) const { return -1.0f; }
    virtual int layout_priority() const { return 0; }
};

}  // namespace engine::ui
