#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "puzzle/scene/fridge_scene.hpp"

#include <glm/vec2.hpp>

namespace engine {
class Camera;
class TestHost;
}  // namespace engine
class BasketController;

struct SceneAutoplayReport {
    // Every item of the level was placed and the level was won.
    bool Completed = false;
    int Placed = 0;
    int Total = 0;
    // Why the run stopped short, when it did.
    std::string Failure;
};

// Plays the level that the fridge scene has built (or is building) to its end through the pointer,
// as a player would: baskets by item volume, largest first (equal volumes in layout order); each
// one selected by a tap on the row (scrolled into view first), and then, drawer after drawer,
// tapped open and stroked along every row from its first column to its last, a drag sample over
// each column, until the basket is empty. Every press, drag and release is a screen point through
// the level's camera, fed to the host's pointer. A basket that a round of strokes over every drawer
// leaves unchanged is stuck, and the run stops there.
SceneAutoplayReport AutoplayBuiltLevel(engine::TestHost& host, const FridgeScene& scene);

// The screen point a tap on `basket` goes to: over its slot, on the row's face towards the
// camera.
glm::vec2 BasketTapPoint(const BasketManager& row, const BasketController& basket,
                         const engine::Camera& camera);

// Builds the fridge scene over the content below `content_dir` and completes every numbered level
// and every bonus level through it with AutoplayBuiltLevel. Prints one line per level group (and
// one for the bonus levels); on the first level that fails prints which and why and returns false.
bool CheckFridgeContentInScene(const std::filesystem::path& content_dir, std::ostream& out);
