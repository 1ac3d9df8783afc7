#pragma once

#include "engine/scene/component.hpp"

// A mode's loading screen: a full-screen canvas over everything, kept across the scene load
// it covers. Hide removes it for good.
class LoadingScreen : public engine::ComponentBase<LoadingScreen> {
  public:
    void Show();
    void Hide();
};
