#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

class World;

// The identity of a live engine object: a slot in the world's table and the generation that
// the slot had when the object took it. Slot 0 is "none".
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return slot != 0; }
};

// Base of everything the world owns and a handle can point at: scene objects and components.
class Object {
  public:
    Object() = default;
    // A copy (made by instantiate) is a new object: it gets its own identity when registered.
    Object(const Object& other) : name_(other.name_) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // True from destroy() until the object is gone at the end of the frame.
    bool is_destroy_pending() const { return destroy_pending_; }

  private:
    friend class World;
    ObjectId id_;
    std::string name_;
    bool destroy_pending_ = false;
};

// Resolves an id against the current world: the object, or nullptr once it is gone.
Object* resolve_object(ObjectId id);

// A weak handle: reads as none once its object has been destroyed (at the end of the frame of
// the destroy call), so late callbacks find their owner gone instead of touching freed memory.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), id_(object ? object->id() : ObjectId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (!id_ || resolve_object(id_) == nullptr) {
            return nullptr;
        }
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // Points the handle at the copy of its object, when the object is among those copied.
    void remap(const std::unordered_map<const Object*, Object*>& copies) {
        T* live = get();
        auto it = copies.find(live);
        if (live != nullptr && it != copies.end()) {
            *this = Ref(static_cast<T*>(it->second));
        }
    }

  private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

// Visits the object handles a component holds, so that instantiate can redirect the ones
// that point inside the copied subtree to their copies.
class RefVisitor {
  public:
    explicit RefVisitor(const std::unordered_map<const Object*, Object*>& copies)
        : copies_(copies) {}
    template <class T>
    void operator()(Ref<T>& ref) {
        ref.remap(copies_);
    }
    template <class Container>
    void each(Container& refs) {
        for (auto& ref : refs) {
            (*this)(ref);
        }
    }

  private:
    const std::unordered_map<const Object*, Object*>& copies_;
};

}  // namespace engine
