#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

// What stands before one drawer of a generated level.
struct DrawerObstacle {
    // Ice over the front, broken by four taps.
    bool Iced = false;
    // Behind a rewarded video: chains, or a padlock on the ice.
    bool Rewarded = false;
};

// The obstacles of a level's drawers (`drawers` as cell counts x, y, z), by the level's number
// (a bonus level: the number it stands in for). Only levels after the first group have any:
// every fourth level chains a drawer, and the levels two after those ice one, each time the
// smallest drawer that may have it. In a fridge with a door that ice is padlocked where it can
// be (the door's opening is what shows a padlock). A drawer goes behind a video only when
// `declinable(i)` says a player who declines its video can still finish with the first star.
std::vector<DrawerObstacle> ChooseObstacles(int number, const std::vector<glm::ivec3>& drawers,
                                            bool hasDoor,
                                            const std::function<bool(std::size_t)>& declinable);
