#pragma once

#include "engine/physics/ray.hpp"

// A scene object that takes part in the play controller's touch dispatch: a press that hits it, the
// drags of that press and its release, in that order. Setting `swallow` takes the event: no
// receiver behind it hears it, and a taken press or drag makes no stroke in the drawer.
class ITouchListener {
  public:
    virtual ~ITouchListener() = default;
    virtual void OnTouchDown(const engine::RaycastHit& hit, bool& swallow) = 0;
    // `isHit`: the current ray still hits the receiver (`hit` is empty otherwise).
    virtual void OnTouchDrag(const engine::RaycastHit& hit, bool isHit, bool& swallow) = 0;
    virtual void OnTouchUp(const engine::RaycastHit& hit, bool isHit, bool& swallow) = 0;
};
