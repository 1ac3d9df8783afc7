/*
 * Checks the values a GameConfig has when constructed and the rules it must meet when parsed from
 * JSON.
 */
#include <gtest/gtest.h>

#include "app/config/game_config.hpp"
#include "engine/assets/json_reader.hpp"

namespace {

TEST(GameConfig, ANewAssetHasTheConstructorDefaults) {
    const GameConfig config;
    EXPECT_FLOAT_EQ(config.BrushPerDist, 0.1f);
    EXPECT_FLOAT_EQ(config.BasketScaleUpScale, 1.2564f);
    EXPECT_FLOAT_EQ(config.DoorOpenAngle, -120.0f);
    EXPECT_EQ(config.ObjectSpawnMoveEase, engine::Ease::Linear);
    // Empty is fine for a constructed object, but parsing rejects it, so an asset has to bring its
    // own thresholds.
    EXPECT_TRUE(config.StarsProgress.empty());
    EXPECT_FALSE(config.HideEmptyBasket);
}

TEST(GameConfig, StarThresholdsMustExistAndRise) {
    const auto parse = [](const char* text) {
        return engine::parse_asset<GameConfig>(text, "game_config.json");
    };
    EXPECT_NO_THROW(parse(R"({"StarsProgress": [0.5, 0.75, 1.0], "FinishWait": 2})"));
    // One text for each broken rule: missing, empty, falling and above 1. A last value of exactly
    // 1.0 is accepted above.
    for (const char* bad : {R"({})", R"({"StarsProgress": []})", R"({"StarsProgress": [0.8, 0.5]})",
                            R"({"StarsProgress": [1.5]})"}) {
        EXPECT_THROW(parse(bad), engine::AssetError) << bad;
    }
    // The loop has shown that this text throws, so the catch is reached. The index names the value
    // that breaks the order, 0.5 at position 1.
    try {
        parse(R"({"StarsProgress": [0.8, 0.5]})");
    } catch (const engine::AssetError& error) {
        EXPECT_EQ(error.field(), "StarsProgress[1]");
    }
}

}  // namespace
