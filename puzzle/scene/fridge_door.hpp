#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/tween/tween.hpp"
#include "puzzle/scene/touch_listener.hpp"

// The fridge door: shut at the start of a level, swung open by a tap (which it takes), closed
// again at the win. While it turns past the reveal angle it shows the drawers' lock pieces, and
// hides them again when it closes below it.
class FridgeConroller : public engine::ComponentBase<FridgeConroller>, public ITouchListener {
  public:
    FridgeConroller();

    float doorOpenDuration = 0.6f;
    bool isDoorOpened = false;
    // Shown when the door has shut at the end of a level.
    engine::Ref<engine::GameObject> closeParticle;

    void awake() override;
    void OnTouchDown(const engine::RaycastHit& hit, bool& swallow) override;
    void OnTouchDrag(const engine::RaycastHit&, bool, bool&) override {}
    void OnTouchUp(const engine::RaycastHit&, bool, bool&) override {}
    // Starts closing after `delay` seconds; the closing tween.
    engine::TweenHandle CloseDoor(float delay = 0.0f);

    // The door's local y angle folded into -180..180, measured the way the door opens.
    static float FoldedAngle(float localY);
    // The lock pieces are shown (the door has turned past the reveal angle).
    bool LocksShown() const { return m_openDoorEvent && !m_closeDoorEvent; }

    void visit_refs(engine::RefVisitor& v) override { v(closeParticle); }

    // A door of `size` hinged on its right edge at `hinge` (local to `parent`), shut.
    static FridgeConroller& Build(engine::Transform& parent, const engine::Vec3& hinge,
                                  const engine::Vec2& size);

  private:
    void PlayCloseSound();

    bool m_openDoorEvent = false;
    bool m_closeDoorEvent = false;
};
