#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

// Field-by-field copies of components. C++ has no run-time reflection, so a component type
// that is to be copied describes its fields once, in a TypeFields beside it (the inherited ones
// through `base`); nothing in the game copies components this way.
namespace ComponentUtil {

// One field of a type: its name, whether it belongs to the type rather than to each instance,
// and how to copy its value from one component of the type to another.
struct FieldInfo {
    std::string name;
    bool is_static = false;
    std::function<void(const engine::Component& from, engine::Component& to)> copy;
};

// The fields a type declares itself, and the description of its base type (none at the root).
struct TypeFields {
    std::string type;
    const TypeFields* base = nullptr;
    std::vector<FieldInfo> fields;
};

// A field of component type T held in `member`.
template <class T, class M>
FieldInfo Field(std::string name, M T::*member) {
    return {std::move(name), false, [member](const engine::Component& from, engine::Component& to) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            }};
}

// The fields declared on the type, then those of its base type, and so on to the root; none
// for no type.
std::vector<const FieldInfo*> GetAllFields(const TypeFields* type);

// Copies `source` onto `destination`: onto its component of exactly the source's type, or a
// new one when it has none, every instance field of `fields` (inherited ones included) is
// copied. The component's name is not one of its fields. Returns the destination component.
template <class T>
T& CopyComponent(const T& source, engine::GameObject& destination, const TypeFields& fields) {
    T* target = nullptr;
    for (const auto& component : destination.components()) {
        if (typeid(*component) == typeid(source) && !component->is_destroy_pending()) {
            target = static_cast<T*>(component.get());
            break;
        }
    }
    if (target == nullptr) {
        target = &destination.add_component<T>();
    }
    for (const FieldInfo* field : GetAllFields(&fields)) {
        if (!field->is_static && field->copy) {
            field->copy(source, *target);
        }
    }
    return *target;
}

}  // namespace ComponentUtil
