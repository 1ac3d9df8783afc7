#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Every game static (an `Instance` field and the like) registers here, so that a test host
// can put them all back to their initial values: each host starts clean.
class StaticRegistry {
  public:
    static void add(std::function<void()> reset);
    static void reset_all();
};

// A static value that the registry resets. Declare as `static inline engine::Static<T*> Instance;`.
template <class T>
class Static {
  public:
    Static() : Static(T{}) {}
    explicit Static(T initial) : initial_(initial), value_(std::move(initial)) {
        StaticRegistry::add([this] { value_ = initial_; });
    }
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    Static& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    T& get() { return value_; }
    const T& get() const { return value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& operator*() { return value_; }
    T* operator->() { return &value_; }

  private:
    T initial_;
    T value_;
};

// A static object made on first use and dropped when the registry resets, for game statics
// that cannot be copied (persistent values with their subscribers, say).
template <class T>
class StaticObject {
  public:
    StaticObject() {
        StaticRegistry::add([this] { object_.reset(); });
    }
    StaticObject(const StaticObject&) = delete;
    StaticObject& operator=(const StaticObject&) = delete;

    T& get() {
        if (!object_) {
            object_ = std::make_unique<T>();
        }
        return *object_;
    }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }
    bool exists() const { return object_ != nullptr; }

  private:
    std::unique_ptr<T> object_;
};

}  // namespace engine
