/*
 * Runs the content check on the shipped fridge content and on copies damaged in one place, and
 * loads the catalogue directly to see what it holds and when it reads its levels. Tests of damaged
 * content edit JSON in a temporary copy through Read and Write, then expect CheckFridgeContent to
 * return false and to name the fault in the stream it was given. The report is matched by its
 * text, so rewording a message means changing these tests too. The tests on the shipped folder
 * only read it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include "app/config/game_config.hpp"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/resources.hpp"
#include "puzzle/content/fridge_content_check.hpp"
#include "puzzle/level/level_data.hpp"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

// Tests that change files must work on the copy made by BrokenContent, since this is the content
// folder itself.
const fs::path kContent = KELVADON_CONTENT_DIR;

TEST(FridgeContent, EveryShippedLevelCompletesByStrokesAndKeepsToTheDifficultyCurve) {
    std::ostringstream out;
    EXPECT_TRUE(CheckFridgeContent(kContent, out)) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("group 1: levels 1-10"));
    EXPECT_THAT(out.str(), HasSubstr("bonus levels:"));
    // The first levels never get stuck, and every level is measured.
    EXPECT_THAT(out.str(), HasSubstr("fridge level 1: stuck 0 of 200\n"));
    // The line break in the pattern pins the end of the count. Level 30 below is matched only up
    // to the count, because it may get stuck some of the time.
    EXPECT_THAT(out.str(), HasSubstr("fridge level 3: stuck 0 of 200\n"));
    EXPECT_THAT(out.str(), HasSubstr("fridge level 30: stuck "));
    // The totals are part of the expected text, so adding or removing a level or bonus level means
    // updating this line.
    EXPECT_THAT(out.str(), HasSubstr("difficulty curve: 30 levels and 4 bonus levels keep to it"));

    // The random plays are seeded: a second run prints the same.
    std::ostringstream again;
    // Only the text matters in this run, as the result was already checked above. Any unseeded
    // randomness or changing order in the report would show up as a difference.
    CheckFridgeContent(kContent, again);
    EXPECT_EQ(again.str(), out.str());
}

TEST(FridgeContent, ShipsEnoughLevelsKindsAndThemes) {
    engine::Resources resources(kContent);
    const auto all = resources.load<AllLevels>(kFridgeCatalogue);
    const auto bonus = resources.load<BonusLevelAsset>(kFridgeBonusLevels);
    ASSERT_GE(all->LevelGroups.size(), 3u);
    EXPECT_FALSE(all->LevelGroups[0].CanLoop);
    EXPECT_GE(all->TotalLevelCount(), 30);
    EXPECT_GE(all->BonusLevels.size(), 3u);
    EXPECT_EQ(all->BonusLevels.size(), bonus->BonusLevelNums.size());

    // Sets count an item or theme used by several levels once. Comparing pointers works because
    // one Resources hands out the same cached object for the same path.
    std::set<const BasketObjectData*> kinds;
    std::set<std::string> sizes;
    std::set<const LevelTheme*> themes;
    // Carried across the groups as well, so the first level of a group is compared with the last
    // one of the group before. Equal volumes pass.
    int previous_volume = 0;
    for (const LevelGroup& group : all->LevelGroups) {
        for (const auto& level : group.Levels) {
            themes.insert(level->LevelTheme.get());
            for (const auto& kind : level->BasketObjectList) {
                kinds.insert(kind.get());
                sizes.insert(kind->ItemSize.GetSizeString());
            }
            // The drawers never shrink from one level to the next.
            EXPECT_GE(level->TotalBoxVolume(), previous_volume) << level->id;
            previous_volume = level->TotalBoxVolume();
        }
    }
    EXPECT_GE(kinds.size(), 15u);
    EXPECT_GE(sizes.size(), 6u);
    ASSERT_GE(themes.size(), 3u);
    // At least one theme has to do without a door, so that both kinds of fridge are shipped.
    EXPECT_TRUE(
        std::any_of(themes.begin(), themes.end(), [](const LevelTheme* t) { return !t->HasDoor; }));

    const auto config = resources.load<GameConfig>(kFridgeGameConfig);
    EXPECT_FALSE(config->StarsProgress.empty());
}

TEST(FridgeCatalogue, ReadsALevelOnlyWhenItIsFirstAskedFor) {
    engine::Resources resources(kContent);
    const auto all = resources.load<AllLevels>(kFridgeCatalogue);
    // The cache size shows what has been read: it must grow when level 3 is first asked for and
    // stay the same when it is asked for again.
    const std::size_t catalogue_only = resources.cached_count();
    const LevelData* third = all->GetLevelData(3);
    ASSERT_NE(third, nullptr);
    EXPECT_GT(resources.cached_count(), catalogue_only);
    // Loading by path gives the same object, so the catalogue shares the cache instead of keeping
    // a copy of its own. Level numbers start at 1.
    EXPECT_EQ(third, resources.load<LevelData>("fridge/levels/level_003.json").get());
    const std::size_t with_third = resources.cached_count();
    EXPECT_EQ(all->GetLevelData(3), third);
    EXPECT_EQ(resources.cached_count(), with_third);
}

// The later groups lock drawers behind videos again: chains, and ice with a padlock in a
// fridge with a door (the content check holds each to the first star without the video).
TEST(FridgeContent, LaterLevelsShipChainedDrawersAndPadlockedIceBehindADoor) {
    engine::Resources resources(kContent);
    const auto all = resources.load<AllLevels>(kFridgeCatalogue);
    int chained = 0;
    int padlocked_ice = 0;
    const auto count = [&](const LevelData& level) {
        for (const BoxData& box : level.BoxDatas) {
            // A video drawer with ice counts only in a theme with a door. Without one it adds to
            // neither total, since the branch for chains is not reached.
            if (box.IsRV && box.BoxTemplate->HasIceBox) {
                padlocked_ice += level.LevelTheme->HasDoor ? 1 : 0;
            } else if (box.IsRV) {
                ++chained;
            }
        }
    };
    for (const LevelGroup& group : all->LevelGroups) {
        for (const auto& level : group.Levels) {
            count(*level);
        }
    }
    for (const auto& level : all->BonusLevels) {
        count(*level);
    }
    EXPECT_GE(chained, 2);
    EXPECT_GE(padlocked_ice, 1);
}

// A copy of the shipped content to break in one place.
struct BrokenContent : testing::Test {
    // The process id in the name keeps test processes running at the same time out of each other's
    // copies.
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() / ("kelvadon_fridge_" + std::to_string(getpid()));
        // A run that was cut short may have left this folder behind, and stale files would mix
        // with the fresh copy.
        fs::remove_all(root);
        fs::create_directories(root);
        // Keeps the fridge folder under the root, so paths inside the content files resolve as
        // they do in the shipped folder.
        fs::copy(kContent / "fridge", root / "fridge", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    // A missing or malformed file makes the parse throw, which fails the test instead of going on
    // with empty data.
    nlohmann::json Read(const std::string& relative) {
        std::ifstream in(root / relative);
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& relative, const nlohmann::json& json) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the check reads it.
        std::ofstream(root / relative) << json.dump(1);
    }
};

TEST_F(BrokenContent, NamesTheFirstLevelWhoseItemsDoNotFillItsDrawers) {
    const nlohmann::json level = Read("fridge/levels/level_004.json");
    const std::string layout_path = level["BasketLayoutList"][0];
    nlohmann::json layout = Read(layout_path);
    // One pose is one item, so the level is now an item short of filling its drawers.
    layout["BasketLayoutList"][0]["ObjectTransforms"].erase(0);
    Write(layout_path, layout);

    std::ostringstream out;
    EXPECT_FALSE(CheckFridgeContent(root, out));
    EXPECT_THAT(out.str(), HasSubstr("group 1: level 4 (level_004) fails: basket layout 0"));
    // The levels before it were reported as complete; nothing after it was.
    EXPECT_THAT(out.str(), testing::Not(HasSubstr("group 2")));
}

TEST_F(BrokenContent, ReportsALevelThatStrokesCannotComplete) {
    // Level 1 has one 3x3x2 drawer. Two 2x2x2 items and two single cells fill its 18 cells by
    // volume, but only one 2x2x2 item fits in a 3x3 floor.
    nlohmann::json level = Read("fridge/levels/level_001.json");
    const std::string layout_path = level["BasketLayoutList"][0];
    nlohmann::json layout = Read(layout_path);
    // The number of poses sets how many items there are, so one existing pose can be repeated for
    // all of them.
    const nlohmann::json pose = layout["BasketLayoutList"][0]["ObjectTransforms"][0];
    layout["BasketLayoutList"] = {
        {{"ItemSize", {2, 2, 2}}, {"ObjectTransforms", {pose, pose}}},
        {{"ItemSize", {1, 1, 1}}, {"ObjectTransforms", {pose, pose}}},
    };
    Write(layout_path, layout);
    // The items follow the order of the layout entries, and their sizes have to agree: first the
    // 2x2x2 one, then the single cell.
    level["BasketObjectList"] = {"fridge/items/watermelon.json", "fridge/items/tomato.json"};
    Write("fridge/levels/level_001.json", level);

    std::ostringstream out;
    EXPECT_FALSE(CheckFridgeContent(root, out));
    // One large item goes in and the second finds no room, so 1 of 4 is placed. The volumes add up
    // (2 x 8 + 2 x 1 = 18), so it is the strokes that fail and not the volume.
    EXPECT_THAT(out.str(), HasSubstr("group 1: level 1 (level_001) fails: basket layout 0: "
                                     "strokes placed 1 of 4 items; basket 0 (2x2x2) is stuck"));
}

TEST_F(BrokenContent, FailsALevelThatGetsStuckMoreOftenThanTheCurveAllows) {
    // Level 2 as two butter blocks and fourteen single cells in a 3x3 drawer two layers tall:
    // the single cells, stroked in first, often leave the blocks no two cells side by side.
    nlohmann::json level = Read("fridge/levels/level_002.json");
    level["BoxDatas"] = {level["BoxDatas"][0]};
    level["BoxDatas"][0]["BoxTemplate"] = "fridge/drawers/drawer_3x3x2.json";
    // Without a video on the only drawer, the level can fail on getting stuck and not on a
    // declined video.
    level["BoxDatas"][0]["IsRV"] = false;
    const std::string layout_path = level["BasketLayoutList"][0];
    // A single layout makes sure that the edited one is the one measured.
    level["BasketLayoutList"] = {layout_path};
    nlohmann::json layout = Read(layout_path);
    const nlohmann::json pose = layout["BasketLayoutList"][0]["ObjectTransforms"][0];
    // Builds an array of equal poses. Two blocks of 2 cells and 14 single cells make 18, exactly
    // the 3x3x2 drawer.
    const auto poses = [&](int count) { return nlohmann::json(std::vector(count, pose)); };
    layout["BasketLayoutList"] = {
        {{"ItemSize", {2, 1, 1}}, {"ObjectTransforms", poses(2)}},
        {{"ItemSize", {1, 1, 1}}, {"ObjectTransforms", poses(14)}},
    };
    Write(layout_path, layout);
    level["BasketObjectList"] = {"fridge/items/butter_block.json", "fridge/items/tomato.json"};
    Write("fridge/levels/level_002.json", level);

    std::ostringstream out;
    EXPECT_FALSE(CheckFridgeContent(root, out));
    // The report reaches the bonus levels, so level 2 did pass the completion check. It fails
    // afterwards, on how often random plays get stuck.
    EXPECT_THAT(out.str(), HasSubstr("bonus levels: 4 levels"));
    EXPECT_THAT(out.str(), HasSubstr("difficulty curve: fridge level 2 is stuck "));
    EXPECT_THAT(out.str(), HasSubstr("above the 0 % allowed for levels 1-3"));
}

TEST_F(BrokenContent, FailsALevelWhoseVideoDrawerHoldsTooMuchToWinWithoutIt) {
    // Level 6's larger drawer behind a video: without it most items have nowhere to go.
    nlohmann::json level = Read("fridge/levels/level_006.json");
    // Items and drawers stay as shipped. Only the play that declines the video loses the room, and
    // what it can still place falls short of the first star.
    level["BoxDatas"][0]["IsRV"] = true;
    Write("fridge/levels/level_006.json", level);
    std::ostringstream out;
    EXPECT_FALSE(CheckFridgeContent(root, out));
    EXPECT_THAT(out.str(), HasSubstr("group 1: level 6 (level_006) fails: basket layout 0: "
                                     "declining the drawer videos leaves "));
    EXPECT_THAT(out.str(), HasSubstr("below the first star at 70 %"));
}

TEST_F(BrokenContent, AMissingLevelFailsTheCatalogueAndABrokenOneItsFirstUse) {
    nlohmann::json level = Read("fridge/levels/level_005.json");
    level["NoSuchField"] = 1;
    Write("fridge/levels/level_005.json", level);
    {
        engine::Resources resources(root);
        const auto all = resources.load<AllLevels>(kFridgeCatalogue);
        // The unknown field in level 5 goes unnoticed while the catalogue loads and while level 4
        // is read, because a level is parsed only when it is asked for.
        EXPECT_NE(all->GetLevelData(4), nullptr);
        EXPECT_THROW(all->GetLevelData(5), engine::AssetError);
    }
    std::ostringstream out;
    EXPECT_FALSE(CheckFridgeContent(root, out));
    EXPECT_THAT(out.str(), HasSubstr("NoSuchField"));

    // Unlike a bad field, a missing file is noticed as soon as the catalogue loads, before any
    // level is asked for.
    fs::remove(root / "fridge/levels/level_007.json");
    engine::Resources resources(root);
    // Catches the error by hand because its message is examined, and ADD_FAILURE covers the case
    // where nothing is thrown.
    try {
        resources.load<AllLevels>(kFridgeCatalogue);
        ADD_FAILURE() << "the catalogue loaded without level 7";
    } catch (const engine::AssetError& error) {
        // The index counts from 0, so level 7 is entry 6 of its group.
        EXPECT_THAT(error.what(), HasSubstr("Levels[6]"));
        EXPECT_THAT(error.what(), HasSubstr("level_007.json"));
    }
}

TEST_F(BrokenContent, ReportsFilesThatCannotBeLoaded) {
    nlohmann::json config = Read("fridge/game_config.json");
    // The second value is lower than the first, and the error names entry 1, where the order
    // breaks. The check turns the load error into a line of its report and a false result instead
    // of letting it escape.
    config["StarsProgress"] = {0.9, 0.5};
    Write("fridge/game_config.json", config);
    std::ostringstream out;
    EXPECT_FALSE(CheckFridgeContent(root, out));
    EXPECT_THAT(out.str(), HasSubstr("StarsProgress[1]"));
}

}  // namespace
