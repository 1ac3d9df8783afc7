#pragma once

#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"

// Destroys its object `delay` seconds of game time after the object's first frame.
class AutoDestroy : public engine::ComponentBase<AutoDestroy> {
  public:
    float delay = 0.3f;

    void start() override;

  private:
    engine::Routine DestroyLater();
};
