/*
 * Checks the skin data from two sides: the shipped content must hold the expected number of tubes
 * and backgrounds with no two looking alike, and the loader must refuse a broken file with an
 * error naming a field. The broken files are built in memory by Skins, each one change away from a
 * valid file, and go to engine::parse_asset as text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"
#include "water/water_skins.hpp"

namespace {

// A tuple has an ordering, which std::set needs; two colours count as the same only when all four
// floats match exactly.
std::tuple<float, float, float, float> Key(const engine::ui::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

TEST(WaterSkins, ShippedLooksAreAllDifferent) {
    engine::Resources resources(KELVADON_CONTENT_DIR);
    const auto skins = WaterSkins::Load(resources);
    ASSERT_EQ(skins->Tubes.size(), WaterSkins::kTubeCount);
    ASSERT_EQ(skins->Backgrounds.size(), WaterSkins::kBackgroundCount);
    std::set<std::tuple<float, float, float, float>> bodies;
    for (const TubeSkin& tube : skins->Tubes) {
        bodies.insert(Key(tube.Body));
    }
    // The set drops repeats: six tubes with two bodies alike would leave five entries.
    EXPECT_EQ(bodies.size(), skins->Tubes.size());
    // Each background differs from every other in its gradient.
    std::set<
        std::pair<std::tuple<float, float, float, float>, std::tuple<float, float, float, float>>>
        gradients;
    for (const BackgroundSkin& background : skins->Backgrounds) {
        gradients.insert({Key(background.Top), Key(background.Bottom)});
    }
    EXPECT_EQ(gradients.size(), skins->Backgrounds.size());
}

// A file of `tubes` tube skins and `backgrounds` backgrounds, all with names of their own.
nlohmann::json Skins(int tubes, int backgrounds) {
    nlohmann::json file{{"Tubes", nlohmann::json::array()},
                        {"Backgrounds", nlohmann::json::array()}};
    // Each skin gets this same colour and the unchanged file still loads, so equal looks are no
    // load error; only the test above asks for different ones.
    const nlohmann::json colour{1, 1, 1, 1};
    for (int i = 0; i < tubes; ++i) {
        file["Tubes"].push_back({{"Name", "t" + std::to_string(i)},
                                 {"Body", colour},
                                 {"Back", colour},
                                 {"Cover", colour}});
    }
    for (int i = 0; i < backgrounds; ++i) {
        file["Backgrounds"].push_back({{"Name", "b" + std::to_string(i)},
                                       {"Top", colour},
                                       {"Bottom", colour},
                                       {"Pattern", "dots"}});
    }
    return file;
}

TEST(WaterSkins, ABrokenFileNamesTheField) {
    nlohmann::json unknownPattern = Skins(6, 12);
    unknownPattern["Backgrounds"][0]["Pattern"] = "zigzag";
    nlohmann::json twice = Skins(6, 12);
    twice["Backgrounds"][1]["Name"] = "b0";
    const std::pair<nlohmann::json, std::string> cases[] = {
        {Skins(5, 12), "Tubes"},
        {Skins(6, 11), "Backgrounds"},
        {unknownPattern, "Backgrounds[0].Pattern"},
        {twice, "Backgrounds[0].Name"},
    };
    for (const auto& [file, field] : cases) {
        try {
            engine::parse_asset<WaterSkins>(file.dump(), "skins.json");
            // Reached only when nothing was thrown; without it an accepted broken file would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << field;
        } catch (const engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(field), std::string::npos) << error.what();
        }
    }
    // The unchanged file must load, which ties each refusal above to its one change.
    EXPECT_NO_THROW(engine::parse_asset<WaterSkins>(Skins(6, 12).dump(), "skins.json"));
}

}  // namespace
