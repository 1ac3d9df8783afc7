/*
 * Plays the fridge content in the game's own scenes under a test host. CheckFridgeContentInScene
 * makes its own Resources the current one, loads the launch scene, and steps the host until the
 * stage and the ads are ready. It then starts one player and uses it for the numbered levels and,
 * after them, the bonus levels. The first failure or timeout prints its line and ends the check.
 */
#include "puzzle/content/scene_autoplay.hpp"

#include <string>

#include <fmt/format.h>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/resources.hpp"
#include "engine/host/test_host.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/content/fridge_autoplay.hpp"
#include "puzzle/content/fridge_content_check.hpp"
#include "puzzle/scene/game_play.hpp"
#include "puzzle/scene/level_manager.hpp"
#include "scenes/game_scenes.hpp"
#include "services/ads/ads.hpp"

namespace {

// Frames one level may take, at the check's rate.
constexpr int kLevelFrames = 60 * 60 * 10;

// Names the level that LevelManager holds at the moment, so it has to be called before another
// level is chosen.
std::string LevelName() {
    const LevelManager* levels = LevelManager::Instance();
    const LevelData* level = levels ? levels->LevelData : nullptr;
    return level == nullptr || level->id.empty() ? std::string("(no id)") : level->id;
}

}  // namespace

bool CheckFridgeContentInScene(const std::filesystem::path& content_dir, std::ostream& out) {
    engine::TestHost host;
    engine::Resources resources(content_dir);
    engine::Resources* previous = engine::Resources::current();
    engine::Resources::set_current(&resources);
    // Puts the earlier Resources back on every return path. Declared after `resources`, it is
    // destroyed first, so the current pointer is reset before the object it points to goes away.
    struct Restore {
        engine::Resources* previous;
        ~Restore() { engine::Resources::set_current(previous); }
    } restore{previous};

    std::shared_ptr<AllLevels> catalogue;
    std::shared_ptr<BonusLevelAsset> bonus;
    try {
        catalogue = resources.load<AllLevels>(kFridgeCatalogue);
        bonus = resources.load<BonusLevelAsset>(kFridgeBonusLevels);
    } catch (const engine::AssetError& error) {
        out << "fridge content cannot be loaded: " << error.what() << "\n";
        return false;
    }
    AddGameScenes(host.world().scenes());
    host.world().scenes().load_scene("Main");
    // The launch cover opens the fridge scene; the ad service starts beside it, so that chained
    // drawers can have their videos.
    const auto started = [] {
        return GamePlay::Instance() && GamePlay::Instance()->IsStageReady && Ads::Instance() &&
               Ads::Instance()->IsInited();
    };
    if (!host.step_until(started, 60 * 60)) {
        out << "fridge content: the game never came to its first level\n";
        return false;
    }
    FridgeAutoplay& player = StartFridgeAutoplay(host.world(), 0);
    // Leaves the choice of the next level to `play` below.
    player.ClickNext = false;

    // Plays one level chosen by `choose` (the check's own step: a player picks levels in the
    // hall); the failure, or empty when the level was won.
    const auto play = [&](const std::function<void()>& choose) -> std::string {
        choose();
        // LevelsWon is a running total over the whole check, so a win shows as an increase: from
        // 4, the wait is for 5 or more. Waiting for IsFinishing to clear as well keeps the next
        // `choose` from cutting into the end of this level.
        const int won = player.LevelsWon();
        const auto done = [&] {
            return !player.Failure().empty() ||
                   (player.LevelsWon() > won && !GamePlay::Instance()->IsFinishing());
        };
        if (!host.step_until(done, kLevelFrames)) {
            return "the level took too long";
        }
        // The wait ended on a failure or a win, so an empty text here means the level was won.
        return player.Failure();
    };

    int number = 0;
    for (std::size_t g = 0; g < catalogue->LevelGroups.size(); ++g) {
        const LevelGroup& group = catalogue->LevelGroups[g];
        const int first = number + 1;
        for (std::size_t i = 0; i < group.Levels.size(); ++i) {
            // Counts on across groups, since Play is given the level number and not the place
            // within a group.
            ++number;
            const std::string failure = play([number] { GamePlay::Instance()->Play(number); });
            if (!failure.empty()) {
                out << fmt::format("group {}: level {} ({}) fails in the scene: {}\n", g + 1,
                                   number, LevelName(), failure);
                return false;
            }
        }
        out << fmt::format("group {}: levels {}-{} ({} levels{}), all complete in the scene\n",
                           g + 1, first, number, group.Levels.size(),
                           group.CanLoop ? ", looping" : "");
    }
    for (std::size_t i = 0; i < catalogue->BonusLevels.size(); ++i) {
        // PlayBonus is called with a level number, so a bonus level beyond the list cannot be
        // started and fails the check. With the numbers 5 and 12, the second bonus level is
        // reached by PlayBonus(12).
        if (i >= bonus->BonusLevelNums.size()) {
            out << fmt::format("bonus levels: bonus level {} has no level number\n", i + 1);
            return false;
        }
        const int stands_for = bonus->BonusLevelNums[i];
        const std::string failure =
            play([stands_for] { GamePlay::Instance()->PlayBonus(stands_for); });
        if (!failure.empty()) {
            out << fmt::format("bonus levels: bonus level {} ({}) fails in the scene: {}\n", i + 1,
                               LevelName(), failure);
            return false;
        }
    }
    out << fmt::format("bonus levels: {} levels, all complete in the scene\n",
                       catalogue->BonusLevels.size());
    return true;
}
