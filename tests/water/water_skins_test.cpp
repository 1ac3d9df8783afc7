#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/assets/asset_error.hpp"
#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"
#include "water/water_skins.hpp"

namespace {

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

TEST(WaterSkins, ABrokenFileNamesTheField) {
    const std::string tube =
        R"({"Name": "t", "Body": [1,1,1,1], "Back": [1,1,1,1], "Cover": [1,1,1,1]})";
    auto tubes = [&](int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            std::string one = tube;
            one.replace(one.find("\"t\""), 3, "\"t" + std::to_string(i) + "\"");
            out += (i > 0 ? "," : "") + one;
        }
        return "[" + out + "]";
    };
    auto backgrounds = [](int n, const std::string& pattern, bool twice) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            const std::string name = twice && i == 1 ? "b0" : "b" + std::to_string(i);
            out += (i > 0 ? "," : "") + std::string(R"({"Name": ")") + name +
                   R"(", "Top": [0,0,0,1], "Bottom": [1,1,1,1], "Pattern": ")" + pattern + "\"}";
        }
        return "[" + out + "]";
    };
    const struct {
        std::string json;
        std::string field;
    } cases[] = {
        {R"({"Tubes": )" + tubes(5) + R"(, "Backgrounds": )" + backgrounds(12, "dots", false) + "}",
         "Tubes"},
        {R"({"Tubes": )" + tubes(6) + R"(, "Backgrounds": )" + backgrounds(12, "zigzag", false) +
             "}",
         "Backgrounds[0].Pattern"},
        {R"({"Tubes": )" + tubes(6) + R"(, "Backgrounds": )" + backgrounds(12, "dots", true) + "}",
         "Backgrounds[0].Name"},
    };
    for (const auto& c : cases) {
        try {
            engine::parse_asset<WaterSkins>(c.json, "skins.json");
            ADD_FAILURE() << "accepted: " << c.field;
        } catch (const engine::AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(engine::parse_asset<WaterSkins>(
        R"({"Tubes": )" + tubes(6) + R"(, "Backgrounds": )" + backgrounds(12, "dots", false) + "}",
        "skins.json"));
}

}  // namespace
