#pragma once

#include "engine/scene/component.hpp"

// Gives every button below it, hidden ones included, the "PopUp" click sound on its first frame.
class UIButtonAudioRegister : public engine::ComponentBase<UIButtonAudioRegister> {
  public:
    void start() override;
};
