#pragma once

#include <string>

#include "engine/core/statics.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

class LoadingScreen;

// The screen manager. This build holds its top layer and the loading screens; screens, layers
// and templates arrive with the fridge mode's screens.
class UIManager : public engine::ComponentBase<UIManager> {
  public:
    explicit UIManager(engine::Transform* top = nullptr) : Top(top) {}

    static UIManager* Instance() { return s_instance.get().get(); }

    // The layer above every screen; the app root empties it on its first frame.
    engine::Ref<engine::Transform> Top;

    // Makes the loading screen of that name ("UILoading_Fridge", "UILoading_Vessira"): a root
    // object outside this manager's object that survives scene loads until it is hidden.
    LoadingScreen* ShowLoadingScreen(const std::string& name);

    void awake() override { s_instance = engine::Ref<UIManager>(this); }
    void visit_refs(engine::RefVisitor& visitor) override { visitor(Top); }

  private:
    static inline engine::Static<engine::Ref<UIManager>> s_instance;
};
