#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/event_data.hpp"

// The input surface of the 3-D play: a full-screen UI layer under the screens' controls. It
// hands every press, drag and release it receives to the play controller; without one the
// event is dropped.
class TouchPad : public engine::ComponentBase<TouchPad>,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IDragHandler {
  public:
    void on_pointer_down(const engine::ui::PointerEventData& data) override;
    void on_drag(const engine::ui::PointerEventData& data) override;
    void on_pointer_up(const engine::ui::PointerEventData& data) override;
};
