#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/transform.hpp"

// What the source files of the built-in fridge player (fridge_autoplay*.cpp) share.
namespace fridge_autoplay {

// Where the level's camera shows a world point.
glm::vec2 ScreenOf(const engine::Vec3& world);
// The level is being played: neither the hall nor a result.
bool Playing();

}  // namespace fridge_autoplay
