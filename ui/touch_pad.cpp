/*
 * Passes UI pointer events to the play controller as engine input events. The controller is looked
 * up anew for each event, so the pad holds no reference that could outlive it.
 */
#include "ui/touch_pad.hpp"

#include "puzzle/scene/game_play.hpp"

namespace {

// Keeps the pointer id, so that the receiver can tell one finger from another.
engine::input::PointerEvent EventOf(engine::input::PointerEventKind kind,
                                    const engine::ui::PointerEventData& data) {
    return {kind, data.pointer_id, data.position};
}

}  // namespace

void TouchPad::on_pointer_down(const engine::ui::PointerEventData& data) {
    if (GamePlay* play = GamePlay::Instance()) {
        play->OnPointerDown(EventOf(engine::input::PointerEventKind::Press, data));
    }
}

void TouchPad::on_drag(const engine::ui::PointerEventData& data) {
    if (GamePlay* play = GamePlay::Instance()) {
        play->OnDrag(EventOf(engine::input::PointerEventKind::Drag, data));
    }
}

void TouchPad::on_pointer_up(const engine::ui::PointerEventData& data) {
    if (GamePlay* play = GamePlay::Instance()) {
        play->OnPointerUp(EventOf(engine::input::PointerEventKind::Release, data));
    }
}
