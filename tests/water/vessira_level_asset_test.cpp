/*
 * Checks how numbered level files are baked into a list of boards, and how a level number then
 * picks one of them. The bake tests write small JSON files into a temporary content folder, run
 * the bake through the fixture, and look at either the resulting list or the error text. The later
 * tests need no files: they call the name parsing directly, fill an asset in memory to test
 * wrap-around, or drive the stored-level choice with a seeded generator.
 */
#include "water/vessira_level_asset.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/asset_error.hpp"
#include "engine/core/random.hpp"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A content/ folder with a water/Levels folder, in a fresh temporary folder.
class LevelFilesTest : public testing::Test {
  protected:
    // The process id and test name keep test processes running side by side out of each other's
    // folders. A parameterized test's name contains a slash, so the base can be a nested path,
    // which create_directories builds in full.
    LevelFilesTest()
        : base_(fs::temp_directory_path() /
                ("kelvadon-water-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())),
          resources_(base_ / "content") {
        // Process ids get reused, so a folder left by an interrupted run could otherwise add its
        // files to this bake.
        fs::remove_all(base_);
        fs::create_directories(levels());
    }
    ~LevelFilesTest() override {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(base_, ec);
    }

    fs::path levels() const { return base_ / "content" / "water" / "Levels"; }
    void write(const std::string& name, std::string_view text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a bake reads it.
        std::ofstream(levels() / name, std::ios::trunc) << text;
    }
    // The message of the AssetError the bake throws; empty when it does not throw.
    std::string bake_error() {
        try {
            asset_.GenLevelDatas(resources_);
        } catch (const engine::AssetError& error) {
            return error.what();
        }
        return "";
    }

    // Must stay declared before resources_, which is built from it: members are initialised in
    // declaration order.
    fs::path base_;
    engine::Resources resources_;
    VessiraLevelAsset asset_;
};

TEST_F(LevelFilesTest, SortsByNumberAndClosesGaps) {
    // Written out of order on purpose. Sorted as text, Lv_10 would come before Lv_2. Each file
    // uses its own colour id, so slot 2 of a level tells which file it came from.
    write("Lv_10.json", R"({"ids": [0, 0, 3, 3, 0, 0, 3, 3]})");
    write("Lv_2.json", R"({"ids": [0, 0, 2, 2, 0, 0, 2, 2]})");
    write("Lv_1.json", R"({"ids": [0, 0, 1, 1, 0, 0, 1, 1]})");
    write("notes.txt", "not a level");

    asset_.GenLevelDatas(resources_);
    ASSERT_EQ(asset_.LevelDatas.size(), 3u);
    EXPECT_EQ(asset_.GetLevel(1)[2], 1);
    EXPECT_EQ(asset_.GetLevel(2)[2], 2);
    EXPECT_EQ(asset_.GetLevel(3)[2], 3);  // "Lv_10" is the third stored level
    EXPECT_THAT(asset_.LevelFiles,
                ElementsAre("content/water/Levels/Lv_1.json", "content/water/Levels/Lv_2.json",
                            "content/water/Levels/Lv_10.json"));
}

struct BrokenFile {
    std::string_view name;
    std::string_view file;
    std::string_view text;
    std::string_view message;
    std::string_view named = "";  // the file the error names, when not `file`
};

class BrokenLevelFileTest : public LevelFilesTest,
                            public testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenLevelFileTest, IsRejectedNamingTheFileAndField) {
    const BrokenFile& c = GetParam();
    // A valid first level leaves the case's file as the cause of the error, and gives the
    // SameNumber case something to clash with.
    write("Lv_1.json", R"({"ids": [0, 0, 1, 1, 0, 0, 1, 1]})");
    write(std::string(c.file), c.text);
    const std::string error = bake_error();
    const std::string_view named = c.named.empty() ? c.file : c.named;
    EXPECT_THAT(error, HasSubstr("content/water/Levels/" + std::string(named) + ":"));
    EXPECT_THAT(error, HasSubstr(c.message));
}

// Ids run four to a bottle, top slot first. In GapUnderWater, index 6 is slot 2 of bottle 1 (6 / 4
// = 1, remainder 2), empty below the filled index 5. ThirteenBottles has 52 ids, one bottle over
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevelFileTest,
    testing::Values(
        BrokenFile{"NotJson", "Lv_2.json", R"({"ids": [0, 0, 1)", "line"},
        BrokenFile{"NoIds", "Lv_2.json", R"({})", "field \"ids\": missing required field"},
        BrokenFile{"UnknownField", "Lv_2.json", R"({"ids": [0, 0, 1, 1], "id": 3})", "\"id\""},
        BrokenFile{"NotAnInteger", "Lv_2.json", R"({"ids": [0, 0, 1, "r"]})", "ids[3]"},
        BrokenFile{"PartBottle", "Lv_2.json", R"({"ids": [0, 0, 1, 1, 1]})",
                   "four ids per bottle, got 5"},
        BrokenFile{"NoBottle", "Lv_2.json", R"({"ids": []})", "1 to 12 bottles, got 0"},
        BrokenFile{"ThirteenBottles", "Lv_2.json",
                   R"({"ids": [0,0,1,1, 0,0,1,1, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0,
                               0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0, 0,0,0,0]})",
                   "1 to 12 bottles, got 13"},
        BrokenFile{"ColourOutOfRange", "Lv_2.json", R"({"ids": [0, 0, 1, 13]})",
                   "field \"ids[3]\": expected a colour id 0 to 12, got 13"},
        BrokenFile{"NegativeColour", "Lv_2.json", R"({"ids": [0, 0, 1, -1]})", "ids[3]"},
        BrokenFile{"GapUnderWater", "Lv_2.json", R"({"ids": [0, 1, 1, 1, 0, 1, 0, 1]})",
                   "field \"ids[6]\": bottle 1 has an empty slot under a filled one"},
        BrokenFile{"NoWater", "Lv_2.json", R"({"ids": [0, 0, 0, 0]})", "holds no water"},
        BrokenFile{"BadName", "Lv_two.json", R"({"ids": [0, 0, 1, 1]})",
                   "named \"Lv_\" and a number"},
        BrokenFile{"SameNumber", "Lv_01.json", R"({"ids": [0, 0, 1, 1]})",
                   "stored level 1 is also given by Lv_01.json", "Lv_1.json"}),
    [](const testing::TestParamInfo<BrokenFile>& param_info) {
        return std::string(param_info.param.name);
    });

TEST_F(LevelFilesTest, FailedBakeKeepsTheLevelsItHad) {
    write("Lv_1.json", R"({"ids": [0, 0, 1, 1, 0, 0, 1, 1]})");
    asset_.GenLevelDatas(resources_);
    write("Lv_2.json", R"({"ids": [0, 0, 1]})");
    EXPECT_THAT(bake_error(), HasSubstr("Lv_2.json"));
    // Still one level: the failed bake neither cleared the list nor appended Lv_1 a second time.
    EXPECT_EQ(asset_.LevelDatas.size(), 1u);
}

TEST_F(LevelFilesTest, MissingOrEmptyFolderIsAnError) {
    EXPECT_THAT(bake_error(), HasSubstr("content/water/Levels: no water level files"));
    fs::remove_all(levels());
    EXPECT_THAT(bake_error(), HasSubstr("content/water/Levels: no water level folder"));
}

TEST(LevelFileNameTest, NumberAfterThePrefix) {
    EXPECT_EQ(VessiraLevelAsset::LevelFileNumber("Lv_12.json"), 12);
    EXPECT_EQ(VessiraLevelAsset::LevelFileNumber("Lv_12"), 12);
    EXPECT_EQ(VessiraLevelAsset::LevelFileNumber("Lv_007.json"), 7);
    // The long number does not fit a 32-bit int, so it must give -1 rather than a wrapped value.
    for (std::string_view bad : {"lv_1.json", "Lv_.json", "Lv_-3.json", "Lv_1x.json",
                                 "Lv_99999999999.json", "Level_1.json"}) {
        EXPECT_EQ(VessiraLevelAsset::LevelFileNumber(bad), -1) << bad;
    }
    EXPECT_LT(VessiraLevelAsset::Compapre("Lv_2", "Lv_10"), 0);
    EXPECT_EQ(VessiraLevelAsset::Compapre("Lv_3.json", "Lv_03"), 0);
    EXPECT_THROW(VessiraLevelAsset::Compapre("Lv_3", "x"), std::invalid_argument);
}

// An asset of `count` levels, level k holding colour id k in its one bottle.
VessiraLevelAsset Numbered(int count) {
    // Filling the list directly skips the bake's checks, so ids above 12 are fine here.
    VessiraLevelAsset asset;
    for (int k = 1; k <= count; ++k) {
        asset.LevelDatas.push_back({{0, 0, k, k}});
    }
    return asset;
}

TEST(GetLevelTest, RepeatsPastTheEnd) {
    const VessiraLevelAsset thirty = Numbered(30);
    EXPECT_EQ(thirty.GetLevel(1)[2], 1);
    EXPECT_EQ(thirty.GetLevel(30)[2], 30);
    EXPECT_EQ(thirty.GetLevel(31)[2], 1);
    // Wraps by the number of stored levels: (45 - 1) % 30 + 1 = 15.
    EXPECT_EQ(thirty.GetLevel(45)[2], 15);
    // Level 0 and below fall on the first stored level.
    EXPECT_EQ(thirty.GetLevel(0)[2], 1);
    EXPECT_EQ(thirty.GetLevel(-40)[2], 1);
    EXPECT_THROW(VessiraLevelAsset{}.GetLevel(1), std::out_of_range);
}

TEST(StoredLevelChoiceTest, OwnLevelUpToOneHundred) {
    engine::RandomGenerator random(7);
    StoredLevelChoice choice;
    EXPECT_EQ(choice.Load(1, random), 1);
    // 100 is the last level that loads itself; higher ones are drawn.
    EXPECT_EQ(choice.Load(100, random), 100);
    EXPECT_EQ(choice.Reset(), 100);
}

TEST(StoredLevelChoiceTest, AboveOneHundredDrawsAtEachLoadAndResetReplays) {
    engine::RandomGenerator random(7);
    StoredLevelChoice choice;
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        const int stored = choice.Load(137, random);
        EXPECT_GE(stored, 10);
        EXPECT_LE(stored, 99);
        EXPECT_EQ(choice.levelCount, 137);
        // Resets replay the draw, however many there are.
        EXPECT_EQ(choice.Reset(), stored);
        EXPECT_EQ(choice.Reset(), stored);
        drawn.insert(stored);
    }
    // The range 10 to 99 holds 90 values, so 200 even draws should hit about 80 of them. The bound
    // of 50 leaves a wide margin.
    EXPECT_GT(drawn.size(), 50u);  // drawn anew each time, over the range
}

}  // namespace
