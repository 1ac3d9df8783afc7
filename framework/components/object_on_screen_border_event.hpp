#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/ui_types.hpp"

// Reports its object's world position entering and leaving the main camera's view, less a
// margin: inside is BorderMargin <= x <= 1 - BorderMargin and the same for y, in viewport
// units (depth is not looked at).
//
// Each frame with a main camera, a change of side calls onInBorder or onOutBorder. The first
// such frame also announces the side the object starts on, once: onInBorder for an object
// that starts inside, onOutBorder for one that starts outside. Frames without a main camera
// do nothing, the first announcement included.
class ObjectOnScreenBorderEvent : public engine::ComponentBase<ObjectOnScreenBorderEvent> {
  public:
    engine::ui::UiEvent<> onInBorder;
    engine::ui::UiEvent<> onOutBorder;
    float BorderMargin = 0.0f;

    bool IsInBorder() const { return m_isInBorder; }

    void start() override;
    void update() override;
    void visit_refs(engine::RefVisitor& visitor) override {
        onInBorder.visit_refs(visitor);
        onOutBorder.visit_refs(visitor);
    }

  private:
    bool m_isInBorder = false;
    bool m_inited = false;
};
