#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/ui_types.hpp"

// Passes on the visibility of its object's renderer: OnBecameVisible when the renderer comes
// into view of any camera, OnBecameInvisible when it leaves the view of all. The renderer
// calls them, directly or by name ("OnBecameVisible", "OnBecameInvisible").
class RendererVisibleEvent : public engine::ComponentBase<RendererVisibleEvent> {
  public:
    RendererVisibleEvent();

    engine::ui::UiEvent<> onBecameVisible;
    engine::ui::UiEvent<> onBecameInvisible;
    // An editor-only bounds test; switched off once the component is in a scene, and the
    // handlers run only while it is off.
    bool UseBoundTestInEditor = true;
    // The renderer watched and its last visibility; nothing reads them.
    engine::Ref<engine::Component> Renderer;
    bool m_isVisible = false;

    void OnBecameVisible();
    void OnBecameInvisible();

    void awake() override {
        UseBoundTestInEditor = false;
        m_isVisible = false;
    }
    void visit_refs(engine::RefVisitor& visitor) override {
        visitor(Renderer);
        onBecameVisible.visit_refs(visitor);
        onBecameInvisible.visit_refs(visitor);
    }
};
