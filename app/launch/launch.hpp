#pragma once

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"

// The launch cover. This build has its presence only (the app root waits for it to go); the
// cover's routine arrives with the scene switcher.
class Launch : public engine::ComponentBase<Launch> {
  public:
    static Launch* Instance() { return s_instance.get().get(); }

    void awake() override { s_instance = engine::Ref<Launch>(this); }
    void on_destroy() override {
        if (Instance() == this) {
            s_instance = engine::Ref<Launch>();
        }
    }

  private:
    static inline engine::Static<engine::Ref<Launch>> s_instance;
};
