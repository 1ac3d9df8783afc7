#pragma once

#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

// The launch cover: covers the screen at app start, asks the scene switcher to open the mode
// played last, waits for the start-up splash (at most 5 s) and then removes itself. The app
// root opens the app once it has gone.
class Launch : public engine::ComponentBase<Launch> {
  public:
    // The live cover; null once it has closed.
    static Launch* Instance() { return s_instance.get().get(); }

    // Longest wait for the start-up splash, in seconds.
    static constexpr float kSplashWaitLimit = 5.0f;

    void awake() override;
    void start() override;
    void on_destroy() override;

    // Forgets the cover and destroys its object.
    void Close();

  private:
    engine::Routine Run();

    engine::Micros m_splashWaitStart = 0;
    static inline engine::Static<engine::Ref<Launch>> s_instance;
};
