#include "programs/kelvadon/content_check.hpp"

#include <ostream>

#include "app/launch/launch.hpp"
#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/content/fridge_content_check.hpp"
#include "puzzle/content/scene_autoplay.hpp"
#include "scenes/game_scenes.hpp"
#include "water/water_content.hpp"

namespace kelvadon {
namespace {

// Frames a scene gets to build and start before its loads are taken as done.
constexpr int kSceneFrames = 60;
// Frames the launch cover may take to open the first mode.
constexpr int kLaunchFrames = 60 * 30;

}  // namespace

bool CheckGameStart(const std::string& content_dir, std::ostream& out) {
    engine::TestHost host;
    engine::Resources resources(content_dir);
    engine::Resources* previous = engine::Resources::current();
    engine::Resources::set_current(&resources);
    AddGameScenes(host.world().scenes());
    host.world().scenes().load_scene("Main");
    host.step();
    host.step_until(
        [] { return Launch::Instance() == nullptr || !engine::World::content_error().empty(); },
        kLaunchFrames);
    for (const char* scene : {"Game", "Vessira"}) {
        if (engine::World::content_error().empty()) {
            host.world().scenes().load_scene(scene);
            host.step(kSceneFrames);
        }
    }
    const std::string error = engine::World::content_error();
    engine::Resources::set_current(previous);
    if (!error.empty()) {
        out << "game start: " << error << '\n';
        return false;
    }
    out << "game start: every asset of both modes loads\n";
    return true;
}

int CheckContent(const std::string& content_dir, std::ostream& out) {
    // Levels are played only on content the game can start with.
    if (!CheckGameStart(content_dir, out)) {
        return 1;
    }
    // Every basket layout through the placement rule, then every level as built and played
    // through the scene's camera and pointer.
    const bool fridge =
        CheckFridgeContent(content_dir, out) && CheckFridgeContentInScene(content_dir, out);
    const bool water = CheckWaterContent(content_dir, out);
    return fridge && water ? 0 : 1;
}

}  // namespace kelvadon
