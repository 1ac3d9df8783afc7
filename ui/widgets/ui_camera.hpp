#pragma once

#include "engine/scene/component.hpp"

// Makes the camera on its object the one the screen manager's canvas is placed in front of.
class UICamera : public engine::ComponentBase<UICamera> {
  public:
    void start() override;
};
