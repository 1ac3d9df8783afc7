/*
 * Checks how capsule trophies are drawn, claimed, listed by theme and validated on loading. Most
 * tests build a small asset as JSON, load it through the fixture and set the list of owned
 * trophies that the asset consults. That list belongs to the started game, not to the asset, so a
 * claim through the asset shows up both there and in the saved store. The last test reads the
 * game's own asset and compares it with the theme files on disk.
 */
#include "meta/gashapon/gashapon_reward_asset.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app_host.hpp"
#include "app/root/kelvadon.hpp"
#include "framework/random/random_tools.hpp"
#include "meta/asset_load_error.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The number goes into both the name and GroceryShopID, and the tests expect it back from Id().
nlohmann::json Trophy(int id) {
    return {
        {"BasketObject",
         {{"Name", "kind" + std::to_string(id)}, {"ItemSize", {1, 1, 1}}, {"GroceryShopID", id}}}};
}

// The JSON library turns a braced list into an object only when each entry is a pair starting with
// a string. A list of themes or trophies therefore stays an array, even with one element.
nlohmann::json Theme(const std::string& name, std::vector<nlohmann::json> trophies) {
    return {{"LevelTheme", {{"ThemeName", name}, {"LocalizedThemeName", "theme_" + name}}},
            {"TrophyRewards", std::move(trophies)}};
}

// The game started, for its owned trophies, with capsule assets written in the test.
class GashaponRewardTest : public ::testing::Test {
  protected:
    GashaponRewardTest() {
        app.Start();
        app.host->step(2);
    }

    // Starts from a fresh asset, so fields absent from the JSON have their defaults and not values
    // of an earlier load. The reference returned is to the member, so a second call changes what
    // the first caller sees.
    GashaponRewardAsset& Load(nlohmann::json asset) {
        m_asset = GashaponRewardAsset{};
        engine::read_asset(asset, m_asset, "gashapon_rewards.json");
        return m_asset;
    }

    // A reference to the live list, so each check sees the claims made up to then.
    std::vector<int>& Owned() { return Kelvadon::OwnedTrophyList().Value(); }

    AppHost app;

  private:
    GashaponRewardAsset m_asset;
};

TEST_F(GashaponRewardTest, TheDrawPrefersTrophiesStillToBeWon) {
    GashaponRewardAsset& asset = Load(
        {{"GashaponRewardThemes", {Theme("a", {Trophy(1), Trophy(2)}), Theme("b", {Trophy(3)})}}});
    Kelvadon::OwnedTrophyList().AddRange({1, 3});
    // With 1 and 3 owned only 2 is left, so each seed must give it, though it shares its theme
    // with an owned trophy.
    for (int seed = 1; seed <= 50; ++seed) {
        RandomTools::Rand().init_state(seed);
        EXPECT_EQ(asset.GetTrophyReward().Id(), 2);
    }
    // The draw records nothing; the claim does, even for a trophy owned already.
    EXPECT_THAT(Owned(), ElementsAre(1, 3));
    // This draw can only give 2, which is appended. The next line claims the first trophy, 1, once
    // more, and the list keeps the duplicate in order of claiming.
    asset.Unlock(asset.GetTrophyReward());
    asset.Unlock(*asset.GetTrophyRewards()[0]);
    EXPECT_THAT(Owned(), ElementsAre(1, 3, 2, 1));
    EXPECT_EQ(app.host->store().get_string("Kelvadon_OwnedTrophyList", ""), "1|3|2|1");

    // Nothing is left to prefer now. The seeds are fixed, so the set of trophies drawn is the same
    // on each run.
    std::set<int> drawn;
    for (int seed = 1; seed <= 50; ++seed) {
        RandomTools::Rand().init_state(seed);
        drawn.insert(asset.GetTrophyReward().Id());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3})) << "with every trophy owned, any may come";
}

TEST_F(GashaponRewardTest, TheDebugDrawAlwaysGivesItsTrophy) {
    GashaponRewardAsset& asset = Load(
        {{"GashaponRewardThemes", {Theme("a", {Trophy(1)}), Theme("b", {Trophy(2), Trophy(3)})}},
         {"Debug", true},
         {"DebugThemeIdx", 1},
         {"DebugRewardIdx", 1}});
    // Both indices count from zero: theme 1 is b and its reward 1 is trophy 3, whatever the seed.
    for (int seed = 1; seed <= 10; ++seed) {
        RandomTools::Rand().init_state(seed);
        EXPECT_EQ(asset.GetTrophyReward().Id(), 3);
    }
}

TEST_F(GashaponRewardTest, ThemesTurnCyclicallyAndShowTheirOwnedTrophiesOnce) {
    GashaponRewardAsset& asset =
        Load({{"GashaponRewardThemes",
               {Theme("a", {Trophy(1), Trophy(2), Trophy(3)}), Theme("b", {Trophy(4)}),
                Theme("c", {Trophy(5)}), Theme("d", {Trophy(6)})}}});
    int theme = 0;
    // Four steps through four themes: 1, 2, 3 and back to 0.
    for (int i = 0; i < 4; ++i) {
        theme = asset.GetNextThemeIndex(theme);
    }
    EXPECT_EQ(theme, 0);
    EXPECT_EQ(asset.GetPrevThemeIndex(0), 3);
    // An index just below, just above or far beyond the four themes leads to theme 0 in both
    // directions, while its name is absent rather than that of theme 0.
    for (const int outside : {-1, 4, 9}) {
        EXPECT_EQ(asset.GetNextThemeIndex(outside), 0);
        EXPECT_EQ(asset.GetPrevThemeIndex(outside), 0);
        EXPECT_EQ(asset.GetThemeName(outside), std::nullopt);
    }
    EXPECT_EQ(asset.GetThemeName(2), "theme_c");

    // Trophy 3 is owned twice and listed before 1, yet the theme shows each once and in the
    // asset's order: positions 0 and 2.
    Kelvadon::OwnedTrophyList().AddRange({3, 1, 3, 5});
    std::vector<int> shown;
    for (const GashaponTrophyRewardData* trophy : asset.GetTrophyRewardsList(0)) {
        shown.push_back(asset.GetRewardIndex(*trophy, 0));
    }
    EXPECT_THAT(shown, ElementsAre(0, 2));
    EXPECT_THAT(asset.GetTrophyRewardsList(1), IsEmpty());
    EXPECT_THAT(asset.GetTrophyRewardsList(7), IsEmpty());
    // Trophies 1, 3 and 5, counted over all themes without the duplicate.
    EXPECT_EQ(asset.GetUnlockedTrophyRewards().size(), 3u);

    // GetTrophyRewards runs through the themes in order, so entry 2 is the last of theme a and
    // entry 5 the only one of theme d. A trophy asked for in a theme it does not belong to gives
    // -1.
    const GashaponTrophyRewardData& lastOfA = *asset.GetTrophyRewards()[2];
    EXPECT_EQ(asset.GetThemeIndex(lastOfA), 0);
    EXPECT_EQ(asset.GetRewardIndex(lastOfA, 0), 2);
    EXPECT_EQ(asset.GetRewardIndex(lastOfA, 1), -1);
    EXPECT_EQ(asset.GetThemeIndex(*asset.GetTrophyRewards()[5]), 3);
}

TEST_F(GashaponRewardTest, ATrophyWithoutALockerSlotIsRefusedWhenTheAssetLoads) {
    struct Case {
        nlohmann::json asset;
        std::string field;
    };
    // The expected field names the exact entry at fault. With two slots, positions 0 and 1 fit and
    // the third trophy, at position 2, is refused. The debug cases have one theme with one trophy,
    // so index 1 is already past the end.
    const std::vector<Case> cases = {
        {{{"GashaponRewardThemes", nlohmann::json::array()}}, "GashaponRewardThemes"},
        {{{"GashaponRewardThemes", {Theme("a", {})}}}, "GashaponRewardThemes"},
        // Its id is theme a's: a claim would turn the lockers to theme a, where it has no slot.
        {{{"GashaponRewardThemes", {Theme("a", {Trophy(1)}), Theme("b", {Trophy(2), Trophy(1)})}}},
         "GashaponRewardThemes[1].TrophyRewards[1]"},
        {{{"LockerSlotCount", 2},
          {"GashaponRewardThemes", {Theme("a", {Trophy(1), Trophy(2), Trophy(3)})}}},
         "GashaponRewardThemes[0].TrophyRewards[2]"},
        {{{"Debug", true},
          {"DebugThemeIdx", 1},
          {"GashaponRewardThemes", {Theme("a", {Trophy(1)})}}},
         "DebugThemeIdx"},
        {{{"Debug", true},
          {"DebugRewardIdx", -1},
          {"GashaponRewardThemes", {Theme("a", {Trophy(1)})}}},
         "DebugRewardIdx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusedField<GashaponRewardAsset>(c.asset), c.field) << c.asset.dump();
    }
}

TEST_F(GashaponRewardTest, TheShippedTrophiesFillTheFridgeThemesWithUniqueIds) {
    const GashaponRewardAsset& shipped = Kelvadon::GashaponReward();
    std::set<std::string> themes;
    std::set<int> ids;
    for (const GashaponTrophyRewardTheme& theme : shipped.GashaponRewardThemes) {
        themes.insert(theme.LevelTheme.Path);
        EXPECT_FALSE(theme.TrophyRewards.empty()) << theme.LevelTheme.Path;
        for (const GashaponTrophyRewardData& trophy : theme.TrophyRewards) {
            // insert reports false for an id already present, so an id repeated in another theme
            // is caught as well.
            EXPECT_TRUE(ids.insert(trophy.Id()).second) << trophy.Id();
            EXPECT_EQ(trophy.BasketObject->LevelTheme, theme.LevelTheme.Path);
        }
    }
    std::set<std::string> fridgeThemes;
    // Each entry is written as a path relative to the content folder, the form the asset uses, so
    // the two sets can be compared directly. Equality works both ways: a theme file without
    // trophies fails, and so does a theme with no file.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KELVADON_CONTENT_DIR) +
                                                                 "/fridge/themes")) {
        fridgeThemes.insert("fridge/themes/" + entry.path().filename().string());
    }
    EXPECT_EQ(themes, fridgeThemes);
    // With Debug on, each draw would give the same trophy.
    EXPECT_FALSE(shipped.Debug);
}

}  // namespace
