#pragma once

#include <string>

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/selectable.hpp"

// The base of the fridge mode's screens. On its first frame every button under the screen that
// wants a sound gets one on its clicks: the screen's own click sound when it has one, else the
// sound effects' button hook.
class UIScreen : public engine::ComponentBase<UIScreen> {
  public:
    bool IsInStack = false;
    std::string ClickSound;

    void start() override;
    // Every button but those named "NoLogicButton".
    virtual bool CheckButtonNeedSound(const engine::ui::Button& button) const;
    virtual void PlayButtonSound(engine::ui::Button& button);
    // Closes the screen: its object goes.
    void Close();
};

// A screen of which at most one is open: `Instance()` is the open one from its creation to its
// destruction.
template <class T>
class UISingletonScreen : public engine::ComponentBase<T, UIScreen> {
  public:
    static T* Instance() { return s_instance.get().get(); }

    void awake() override { s_instance = engine::Ref<T>(static_cast<T*>(this)); }
    void on_destroy() override {
        if (s_instance.get().get() == static_cast<T*>(this)) {
            s_instance = engine::Ref<T>();
        }
    }

  private:
    static inline engine::Static<engine::Ref<T>> s_instance;
};
