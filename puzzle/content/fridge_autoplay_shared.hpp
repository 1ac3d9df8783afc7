#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/transform.hpp"

// What the source files of the built-in fridge player (fridge_autoplay*.cpp) share.
namespace fridge_autoplay {

// Frames allowed for one wait (a drawer opening, an ad, the stage getting ready, a win).
inline constexpr int kWaitFrames = 60 * 60;
// Frames allowed for a drawer's video or interstitial and the unlock after it.
inline constexpr int kVideoFrames = 60 * 15;

// A frame counter for waits with a limit: expired from the call past `limit` on.
struct Timeout {
    int limit = kWaitFrames;
    int frames = 0;
    bool Expired() { return ++frames > limit; }
};

// Where the level's camera shows a world point.
glm::vec2 ScreenOf(const engine::Vec3& world);
// The level is being played: neither the hall nor a result.
bool Playing();

}  // namespace fridge_autoplay
