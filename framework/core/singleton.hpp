#pragma once

#include <memory>

#include "engine/core/statics.hpp"

// Holds one instance of T for the whole program, made on request. Instance never makes one.
// T's constructor may be private when T befriends Singleton<T>. The slot is a game static, so
// a test host starts with it empty.
template <class T>
class Singleton {
  public:
    // A new T, replacing (and freeing) any earlier one.
    static T& Create() {
        _instance = std::shared_ptr<T>(new T());
        return *_instance.get();
    }
    // The instance, or none before Create and after Destroy.
    static T* Instance() { return _instance.get().get(); }
    static void Destroy() { _instance = std::shared_ptr<T>(); }

  private:
    static inline engine::Static<std::shared_ptr<T>> _instance;
};
