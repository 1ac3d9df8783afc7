/*
 * Hands the UI's pointer callbacks to whoever listens, each through its own event and at once. The
 * event data goes on by reference, so a listener that needs it after the call has to copy it.
 */
#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/event_data.hpp"
#include "engine/ui/ui_types.hpp"

// A pointer target that passes its presses, releases and drags on to its listeners.
class TouchControl : public engine::ComponentBase<TouchControl>,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IDragHandler {
  public:
    using PointerEvent = engine::ui::UiEvent<const engine::ui::PointerEventData&>;

    PointerEvent onPointerDown;
    PointerEvent onPointerUp;
    PointerEvent onDrag;

    void on_pointer_down(const engine::ui::PointerEventData& data) override {
        onPointerDown.invoke(data);
    }
    void on_pointer_up(const engine::ui::PointerEventData& data) override {
        onPointerUp.invoke(data);
    }
    void on_drag(const engine::ui::PointerEventData& data) override { onDrag.invoke(data); }

    void visit_refs(engine::RefVisitor& visitor) override {
        // This class has no references of its own; those to visit are in the three events.
        onPointerDown.visit_refs(visitor);
        onPointerUp.visit_refs(visitor);
        onDrag.visit_refs(visitor);
    }
};
