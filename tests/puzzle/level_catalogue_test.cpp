/*
 * Checks the level data without a running game: how a number finds its level and group, how JSON
 * is read and refused, how item kinds are put into baskets, and the small size and pose records
 * underneath. The lookups run on catalogues built in memory whose ids spell out group and
 * position, so an expected id such as C2 says both. Loading starts from one valid text that is
 * then broken one spot at a time. The install tests share a fixture, and a repeated install has to
 * undo the one before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/json_reader.hpp"
#include "engine/scene/transform.hpp"
#include "puzzle/level/level_data.hpp"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::shared_ptr<LevelData> Level(const std::string& id) {
    auto level = std::make_shared<LevelData>();
    level->id = id;
    return level;
}

// The name serves both as preview sprite and as prefix of the level ids, so a group B of two holds
// B1 and B2, and either can be checked against the other. A count of 0 gives a group without
// levels.
LevelGroup Group(const std::string& name, int count, bool canLoop) {
    LevelGroup group;
    group.LevelPreviewSprite = name;
    group.CanLoop = canLoop;
    for (int i = 1; i <= count; ++i) {
        group.Levels.emplace_back(Level(name + std::to_string(i)));
    }
    return group;
}

std::string IdOf(const LevelData* level) {
    return level ? level->id : "none";
}

// A (3 levels, not looping), B (2, looping), C (4, looping).
AllLevels Catalogue() {
    AllLevels all;
    // Levels 1 to 3 are A, 4 and 5 are B, and 6 to 9 are C. Past 9 only the six levels of B and C
    // repeat.
    all.LevelGroups = {Group("A", 3, false), Group("B", 2, true), Group("C", 4, true)};
    all.BonusLevels = {AssetRef<LevelData>(Level("X")), AssetRef<LevelData>(Level("Y"))};
    return all;
}

TEST(LevelLookup, NumbersLevelsAcrossGroupsAndLoopsOnlyTheLoopingOnes) {
    const AllLevels all = Catalogue();
    // Past the ninth level the place among the looping six is (number - 1 - 9) % 6: level 10 gives
    // 0, B1, and level 15 gives 5, C4. Numbers below 1 land on the last level, and INT_MIN holds
    // the lookup to that even for the lowest int.
    const std::vector<std::pair<int, std::string>> table = {
        {1, "A1"},
        {3, "A3"},
        {4, "B1"},
        {5, "B2"},
        {6, "C1"},
        {9, "C4"},
        {10, "B1"},
        {11, "B2"},
        {12, "C1"},
        {15, "C4"},
        {16, "B1"},
        {0, "C4"},
        {-7, "C4"},
        {INT_MIN, "C4"},
        // (INT_MAX - 1 - 9) % 6 == 3: the fourth looping level.
        {INT_MAX, "C2"},
    };
    for (const auto& [number, id] : table) {
        EXPECT_EQ(IdOf(all.GetLevelData(number)), id) << "level " << number;
        const LevelGroup* group = all.GetLevelGroup(number);
        ASSERT_NE(group, nullptr);
        // The first letter of the id is the group's name, so this holds the level lookup and the
        // group lookup to the same answer.
        EXPECT_EQ(group->LevelPreviewSprite, id.substr(0, 1)) << "group of level " << number;
    }
}

TEST(LevelLookup, BonusLevelsComeFromTheirOwnListAndFallBackToTheNumberedLevel) {
    const AllLevels all = Catalogue();
    BonusLevelAsset bonus;
    // Positions in this list are indices into BonusLevels, which holds just X and Y: 4 is at 0 and
    // 7 at 1, while 9 is at 3, past the end.
    bonus.BonusLevelNums = {4, 7, 4, 9};
    EXPECT_EQ(bonus.GetBonusLevelIndex(4), 0);  // listed twice: the first position
    EXPECT_EQ(bonus.GetBonusLevelIndex(7), 1);
    EXPECT_EQ(bonus.GetBonusLevelIndex(5), 0);  // not listed
    EXPECT_EQ(IdOf(all.GetLevelData(4, true, &bonus)), "X");
    EXPECT_EQ(IdOf(all.GetLevelData(7, true, &bonus)), "Y");
    // An unlisted number gets index 0, the same as the first entry, and so plays X.
    EXPECT_EQ(IdOf(all.GetLevelData(5, true, &bonus)), "X");
    // The fourth number has no bonus level: the numbered level is built.
    EXPECT_EQ(IdOf(all.GetLevelData(9, true, &bonus)), "C4");
    // Not a bonus play, or no bonus asset: the numbered level.
    EXPECT_EQ(IdOf(all.GetLevelData(4, false, &bonus)), "B1");
    EXPECT_EQ(IdOf(all.GetLevelData(4, true, nullptr)), "B1");

    AllLevels no_bonus = Catalogue();
    no_bonus.BonusLevels.clear();
    EXPECT_EQ(IdOf(no_bonus.GetLevelData(7, true, &bonus)), "C2");
}

TEST(LevelLookup, WithoutLevelsToLoopFallsBackToTheLastLevelAndWithoutAnyToNone) {
    AllLevels no_loop;
    // Three levels in all, A1, A2 and B1, and none of them loops, so 4 and 0 both end at B1.
    no_loop.LevelGroups = {Group("A", 2, false), Group("B", 1, false), Group("E", 0, false)};
    EXPECT_EQ(IdOf(no_loop.GetLevelData(3)), "B1");
    EXPECT_EQ(IdOf(no_loop.GetLevelData(4)), "B1");
    EXPECT_EQ(IdOf(no_loop.GetLevelData(0)), "B1");
    // The group lookup falls back to the last group, the trailing empty one included.
    EXPECT_EQ(no_loop.GetLevelGroup(0)->LevelPreviewSprite, "E");
    EXPECT_EQ(no_loop.GetLevelGroup(40)->LevelPreviewSprite, "E");

    // A looping group without levels has nothing to loop either; past the end its group is
    // the last looping one.
    AllLevels empty_loop;
    // The level search passes over the empty groups back to A2, while the group search settles on
    // L; the two may therefore point to different groups.
    empty_loop.LevelGroups = {Group("A", 2, false), Group("L", 0, true), Group("F", 0, false)};
    EXPECT_EQ(IdOf(empty_loop.GetLevelData(5)), "A2");
    EXPECT_EQ(empty_loop.GetLevelGroup(5)->LevelPreviewSprite, "L");

    AllLevels empty;
    EXPECT_EQ(empty.GetLevelData(1), nullptr);
    EXPECT_EQ(empty.GetLevelGroup(1), nullptr);
    EXPECT_EQ(empty.GetLevelPreviewSprite(1).startSprite, "");
    empty.LevelGroups = {Group("E", 0, true)};
    EXPECT_EQ(empty.GetLevelData(1), nullptr);
    BonusLevelAsset bonus;
    bonus.BonusLevelNums = {1};
    EXPECT_EQ(empty.GetLevelData(1, true, &bonus), nullptr);
}

TEST(LevelLookup, PreviewPairTakesTheGroupFiveLevelsOnLoopedIfNeeded) {
    const AllLevels all = Catalogue();
    // The second sprite belongs to the level five further on. INT_MAX itself is C2, at place 3 of
    // the looping six, and five on is (3 + 5) % 6 = 2, C1; forming that number in a plain int
    // would overflow.
    const std::vector<std::tuple<int, std::string, std::string>> table = {
        {1, "A", "C"},                       // level 6 is C1
        {3, "A", "C"},       {5, "B", "B"},  // level 10 loops to B1
        {8, "C", "C"},                       // level 13 is C2
        {INT_MAX, "C", "C"},
    };
    for (const auto& [number, start, end] : table) {
        const LevelPreviewSprites sprites = all.GetLevelPreviewSprite(number);
        EXPECT_EQ(sprites.startSprite, start) << number;
        EXPECT_EQ(sprites.endSprite, end) << number;
    }
}

// --- Loading -----------------------------------------------------------------------------------

// A level written out in place: one 2x1x1 drawer and a basket of two 1x1x1 items.
constexpr const char* kLevelJson = R"({
    "id": "tiny",
    "LevelTheme": {"ThemeName": "Test", "HasDoor": false},
    "BoxDatas": [{"BoxTemplate": {"Name": "d", "_sizeX": 2, "_sizeY": 1, "_sizeZ": 1},
                  "IsRV": true}],
    "BasketObjectList": [{"Name": "egg", "ItemSize": [1, 1, 1]}],
    "BasketLayoutList": [{"BasketLayoutList": [{"ItemSize": [1, 1, 1], "ObjectTransforms": [
        {"position": [0.1, 0, 0], "rotation": [0, 0, 0, 1], "scale": [0.8, 0.8, 0.8]},
        {"position": [0.2, 0, 0], "rotation": [0, 0, 0, 1], "scale": [0.8, 0.8, 0.8]}]}]}]
})";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // Keeps a broken case from passing by accident: if the text to replace is gone, the failure is
    // recorded, and replace at npos then throws out_of_range.
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(LevelLoading, ReadsALevelWithItsReferencesWrittenInPlace) {
    const auto level = engine::parse_asset<LevelData>(kLevelJson, "tiny.json");
    EXPECT_EQ(level.id, "tiny");
    EXPECT_EQ(level.LevelTheme->ThemeName, "Test");
    ASSERT_EQ(level.BoxDatas.size(), 1u);
    EXPECT_TRUE(level.BoxDatas[0].IsRV);
    EXPECT_EQ(level.BoxDatas[0].GetBoxInfo(), "Box (2,1,1)<2>");
    EXPECT_EQ(level.BoxDatas[0].TransformData.scale, glm::vec3(1.0f));
    EXPECT_EQ(level.TotalBoxVolumeText(), "Total Box Volume: 2");
    // Two poses of a 1x1x1 item make 2, the same as the drawer's 2x1x1 cells.
    EXPECT_EQ(level.BasketLayoutList[0]->TotalVolumeText(), "Total Basket Item Volume: 2");
    EXPECT_EQ(level.BasketLayoutList[0]->BasketLayoutList[0].ToString(), "1x1x1 | 2");
}

TEST(LevelLoading, RejectsLevelsThatCouldNeverBeCompleted) {
    // Each entry damages one spot of the valid text and gives part of the message expected for it.
    // The closing brackets in the second pattern make it match the item kind and not the basket,
    // which leaves a 1x1x1 basket facing a 2x1x1 kind.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {Replace(kLevelJson, R"("ObjectTransforms": [
        {"position": [0.1, 0, 0], "rotation": [0, 0, 0, 1], "scale": [0.8, 0.8, 0.8]},
        {"position": [0.2, 0, 0], "rotation": [0, 0, 0, 1], "scale": [0.8, 0.8, 0.8]}])",
                 R"("ObjectTransforms": [])"),
         "holds no items"},
        {Replace(kLevelJson, R"("ItemSize": [1, 1, 1]}],)", R"("ItemSize": [2, 1, 1]}],)"),
         "no item kind of size 1x1x1"},
        {Replace(
             kLevelJson,
             R"("BoxDatas": [{"BoxTemplate": {"Name": "d", "_sizeX": 2, "_sizeY": 1, "_sizeZ": 1},
                  "IsRV": true}],)",
             R"("BoxDatas": [],)"),
         "at least one drawer"},
        {Replace(kLevelJson, R"("_sizeX": 2)", R"("_sizeX": 0)"), "1..64 cells"},
        {Replace(kLevelJson, R"({"Name": "egg", "ItemSize": [1, 1, 1]})",
                 R"({"Name": "egg", "ItemSize": [1, 0, 1]})"),
         "ItemSize[1]"},
    };
    for (const auto& [text, message] : broken) {
        try {
            engine::parse_asset<LevelData>(text, "broken.json");
            ADD_FAILURE() << "accepted a level that should fail with: " << message;
        } catch (const engine::AssetError& error) {
            // The message is checked as well as the type, so a text refused for some other reason
            // does not pass.
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
}

TEST(LevelLoading, RejectsACatalogueWithNothingToPlayPastItsEnd) {
    const std::string level = kLevelJson;
    EXPECT_NO_THROW(engine::parse_asset<AllLevels>(R"({"LevelGroups": [{"Levels": [)" + level +
                                                       R"(], "CanLoop": false},
                            {"Levels": [)" + level + R"(]}]})",
                                                   "all.json"));
    // The only looping group has no levels, so nothing is left to play after level 1.
    EXPECT_THROW(engine::parse_asset<AllLevels>(
                     R"({"LevelGroups": [{"Levels": [)" + level + R"(], "CanLoop": false},
                                         {"Levels": [], "CanLoop": true}]})",
                     "all.json"),
                 engine::AssetError);
    EXPECT_THROW(engine::parse_asset<AllLevels>(R"({"LevelGroups": []})", "all.json"),
                 engine::AssetError);
    // A path needs resources to be loaded through.
    EXPECT_THROW(
        engine::parse_asset<AllLevels>(
            R"({"LevelGroups": [{"Levels": ["fridge/levels/level_001.json"]}]})", "all.json"),
        engine::AssetError);
}

// --- Installing item kinds ---------------------------------------------------------------------

BasketObjectData Kind(const std::string& name, ItemSizeData size) {
    BasketObjectData kind;
    kind.Name = name;
    kind.ItemSize = size;
    return kind;
}

// The kinds are declared before level and so destroyed after it, which matters because level only
// points at them.
struct InstallFixture : testing::Test {
    // Kinds of the level, and kinds bought in the shop.
    BasketObjectData small1 = Kind("small1", {1, 1, 1});
    BasketObjectData small2 = Kind("small2", {1, 1, 1});
    BasketObjectData wide = Kind("wide", {2, 1, 1});
    BasketObjectData shop_tall = Kind("shop_tall", {1, 1, 2});
    BasketObjectData shop_big = Kind("shop_big", {2, 2, 1});
    BasketObjectData shop_cube = Kind("shop_cube", {2, 2, 2});
    LevelData level;

    static BasketLayout Basket(ItemSizeData size, int count) {
        BasketLayout basket;
        basket.ItemSize = size;
        basket.ObjectTransforms.assign(static_cast<std::size_t>(count), TransformData::Create());
        return basket;
    }
    void AddLayout(std::vector<BasketLayout> baskets) {
        auto asset = std::make_shared<BasketLayoutAsset>();
        asset->BasketLayoutList = std::move(baskets);
        level.BasketLayoutList.emplace_back(asset);
    }
    void SetUp() override {
        for (BasketObjectData* kind : {&small1, &small2, &wide}) {
            // An aliasing shared_ptr with an empty owner: it points at the fixture's member
            // without ever deleting it, so results can be compared with addresses such as &small2.
            level.BasketObjectList.emplace_back(
                std::shared_ptr<BasketObjectData>(std::shared_ptr<void>(), kind));
        }
    }
    // One entry per basket of the current layout, in order: the kind's name, with a star when it
    // is marked as new, or a dash for an empty basket. An install has to come first, since the
    // current layout comes from it.
    std::vector<std::string> Installed() const {
        std::vector<std::string> names;
        for (const BasketLayout& b : level.CurrentBasketLayout->BasketLayoutList) {
            names.push_back(b.BasketObject() ? b.BasketObject()->Name + (b.IsNewItem() ? "*" : "")
                                             : "-");
        }
        return names;
    }
};

TEST_F(InstallFixture, WithoutBoughtKindsFillsTheDefaultLayoutEachKindOnce) {
    AddLayout(
        {Basket({1, 1, 1}, 3), Basket({2, 1, 1}, 2), Basket({1, 1, 1}, 4), Basket({1, 1, 1}, 1)});
    AddLayout({Basket({2, 1, 1}, 5)});
    const BasketInstallResult result = level.InstallBasketObjectToBasketLayout();
    EXPECT_EQ(result.LayoutIndex, 0);
    // Two kinds of 1x1x1 for three baskets: the last stays empty.
    EXPECT_THAT(Installed(), ElementsAre("small1", "wide", "small2", "-"));
    EXPECT_EQ(level.GetBasketCount(false), 4);
    EXPECT_EQ(level.GetBasketCount(true), 3);
    // All baskets count 3 + 2 + 4 + 1 = 10; with true the empty last one drops out and leaves 9.
    EXPECT_EQ(level.GetBasketObjectTotalCount(false), 10);
    EXPECT_EQ(level.GetBasketObjectTotalCount(true), 9);
    EXPECT_EQ(level.GetBasketLayout(2, true)->BasketObject(), &small2);
    // The index counts empty baskets too, and even with true the empty one at 3 is returned.
    EXPECT_EQ(level.GetBasketLayout(3, true), &level.CurrentBasketLayout->BasketLayoutList[3]);
    EXPECT_EQ(level.GetBasketLayout(4, false), nullptr);
    EXPECT_TRUE(level.ContainItemSize({2, 1, 1}));
    EXPECT_FALSE(level.ContainItemSize({1, 1, 2}));
}

TEST_F(InstallFixture, ChoosesTheLayoutTakingTheMostBoughtKindsAndReportsTheRest) {
    AddLayout({Basket({1, 1, 1}, 4)});
    AddLayout({Basket({1, 1, 2}, 2), Basket({2, 2, 1}, 2), Basket({1, 1, 1}, 2)});
    AddLayout({Basket({2, 2, 2}, 1), Basket({1, 1, 1}, 3)});
    const std::vector<const BasketObjectData*> bought = {&shop_tall, &shop_big, &shop_cube};

    // Layout 1 takes two bought kinds, layout 2 one: layout 1 (taking the last layout that
    // took any would lose two of the three). The kind that found no basket is handed back.
    const BasketInstallResult result = level.InstallBasketObjectToBasketLayout(bought);
    EXPECT_EQ(result.LayoutIndex, 1);
    // A single 1x1x1 basket is left for the level's own kinds, so small1 takes it and small2 goes
    // without.
    EXPECT_THAT(Installed(), ElementsAre("shop_tall*", "shop_big*", "small1"));
    EXPECT_THAT(result.UnusedShopObjects, ElementsAre(&shop_cube));

    // A rebuild without bought kinds clears the flags and goes back to layout 0.
    const BasketInstallResult plain = level.InstallBasketObjectToBasketLayout();
    EXPECT_EQ(plain.LayoutIndex, 0);
    EXPECT_THAT(Installed(), ElementsAre("small1"));
    // The baskets of the layout used before are emptied too, not just those of the new one.
    EXPECT_EQ(level.BasketLayoutList[1]->BasketLayoutList[0].BasketObject(), nullptr);
}

TEST_F(InstallFixture, ABoughtKindFittingTwoLayoutsGoesToTheFirst) {
    AddLayout({Basket({1, 1, 1}, 4)});
    AddLayout({Basket({1, 1, 2}, 2), Basket({1, 1, 1}, 2)});
    AddLayout({Basket({1, 1, 2}, 3)});
    // A repeated and a null entry: the repeat is neither installed twice nor handed back as
    // unused, and the null is passed over.
    const std::vector<const BasketObjectData*> bought = {&shop_tall, &shop_tall, nullptr};
    const BasketInstallResult result = level.InstallBasketObjectToBasketLayout(bought);
    EXPECT_EQ(result.LayoutIndex, 1);
    EXPECT_THAT(Installed(), ElementsAre("shop_tall*", "small1"));
    EXPECT_TRUE(result.UnusedShopObjects.empty());
}

TEST(BasketLayoutRecord, InstallsOnlyOneKindOfItsOwnSize) {
    BasketObjectData one = Kind("one", {1, 1, 1});
    BasketObjectData other = Kind("other", {1, 1, 1});
    BasketObjectData wide = Kind("wide", {2, 1, 1});
    BasketLayout basket;
    basket.ItemSize = {1, 1, 1};
    EXPECT_FALSE(basket.InstallBasketObject(&wide));
    EXPECT_FALSE(basket.InstallBasketObject(nullptr));
    EXPECT_TRUE(basket.InstallBasketObject(&one));
    EXPECT_FALSE(basket.InstallBasketObject(&other));
    EXPECT_EQ(basket.BasketObject(), &one);
    basket.SetIsNewItem(true);
    basket.ClearBasketObject();
    EXPECT_EQ(basket.BasketObject(), nullptr);
    EXPECT_FALSE(basket.IsNewItem());
}

// --- Sizes and poses ---------------------------------------------------------------------------

TEST(ItemSize, HashesTextsAndChecks) {
    // 1, 2 << 4 = 0x20 and 3 << 28 = 0x30000000 combine to 0x30000021.
    EXPECT_EQ(ItemSizeData(1, 2, 3).GetHashCode(), 0x30000021);
    // Right shifts keep the sign: y = -1 gives (-1 << 4) ^ (-1 >> 28) = 0xF.
    EXPECT_EQ(ItemSizeData(0, -1, 0).GetHashCode(), 0xF);
    // Shifted left by 28, -16 leaves no bits, so the value is -16 >> 4 = -1, all bits set.
    EXPECT_EQ(ItemSizeData(0, 0, -16).GetHashCode(), static_cast<std::int32_t>(0xFFFFFFFF));
    EXPECT_EQ(ItemSizeData(2, 1, 3).ToString(), "(2, 1, 3)");
    EXPECT_EQ(ItemSizeData(2, 1, 3).GetSizeString(), "2x1x3");
    EXPECT_EQ(ItemSizeData(2, 1, 3).Volume(), 6);
    const int xyz[] = {4, 5};
    // Two numbers fill x and y and leave z at 0, which IsError then reports.
    EXPECT_EQ(ItemSizeData(xyz), ItemSizeData(4, 5, 0));
    EXPECT_TRUE(ItemSizeData(4, 5, 0).IsError());
    EXPECT_NE(ItemSizeData(1, 2, 3), ItemSizeData(1, 3, 2));
}

TEST(StoredPose, FlagsPosesToAdjustAndAppliesAZeroRotationAsNone) {
    struct Case {
        glm::vec3 position;
        glm::vec3 scale;
        bool position_flag;
        bool scale_flag;
    };
    // A position at or very near zero is flagged. A scale is flagged when it is one on all three
    // axes or has a zero in it; a one on a single axis, as in the last row, is accepted.
    const std::vector<Case> table = {
        {{0.0f, 0.0f, 0.0f}, {0.8f, 0.8f, 0.8f}, true, false},
        {{0.0f, 1e-6f, 0.0f}, {0.8f, 0.8f, 0.8f}, true, false},  // below 1e-10 squared
        {{0.0f, 0.1f, 0.0f}, {1.0f, 1.0f, 1.0f}, false, true},
        {{0.0f, 0.1f, 0.0f}, {0.0f, 0.0f, 0.0f}, false, true},
        {{0.0f, 0.1f, 0.0f}, {0.5f, 0.0f, 0.5f}, false, true},
        {{0.0f, 0.1f, 0.0f}, {0.5f, 1.0f, 0.5f}, false, false},
    };
    for (const Case& c : table) {
        TransformData pose{c.position, glm::quat(1, 0, 0, 0), c.scale};
        EXPECT_EQ(pose.IsPositionNeedAdjust(), c.position_flag);
        EXPECT_EQ(pose.IsScaleNeedAdjust(), c.scale_flag);
        EXPECT_EQ(pose.IsNeedAdjust(), c.position_flag || c.scale_flag);
    }
    TransformData zero;
    zero.FixScale();
    EXPECT_EQ(zero.scale, glm::vec3(1.0f));

    engine::Transform t;
    TransformData made = TransformData::Create();
    made.position = {1.0f, 2.0f, 3.0f};
    made.ApplyLocal(t);
    EXPECT_EQ(t.local_position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // Only the position was set after Create, so the rotation and scale read back are what Create
    // and ApplyLocal supply.
    EXPECT_EQ(t.local_rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(TransformData::FromLocal(t).scale, glm::vec3(1.0f));
}

}  // namespace
