#pragma once

#include <string_view>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

// A light of the fridge scene: the renderer reads its colour, the theme sets its colour and
// rotation.
class SceneLight : public engine::ComponentBase<SceneLight> {
  public:
    engine::Vec4 Color{1.0f};
};

// The sound (at `volume`) and, when the app root is up, the medium haptic of a placed or
// erased item. Either part is left out when its service is not in the scene (a content check).
void PlayItemFeedback(std::string_view sound, float volume);
// A sound effect alone, when the sound service is in the scene.
void PlayFridgeSound(std::string_view sound, float volume);
