/*
 * Loads the paint list and checks that it covers the colour ids and holds only valid shares.
 */
#include "water/water_colors.hpp"

#include <fmt/format.h>

#include "engine/assets/json_reader.hpp"
#include "water/water_rules.hpp"

void WaterColorsAsset::read(engine::JsonReader& reader) {
    reader.required("WaterColors", WaterColors);
}

void WaterColorsAsset::validate(engine::ValidationContext& context) const {
    // Id 1 uses entry 0, so 12 ids need 12 entries; id 0 is an empty slot and has none. Extra
    // entries are allowed, but their shares are checked as well.
    context.check(WaterColors.size() >= static_cast<std::size_t>(WaterRules::kMaxColorId),
                  "WaterColors",
                  fmt::format("needs a colour for each of the ids 1 to {}, got {} colours",
                              WaterRules::kMaxColorId, WaterColors.size()));
    for (std::size_t i = 0; i < WaterColors.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            const float share = WaterColors[i][c];
            context.check(share >= 0.0f && share <= 1.0f, fmt::format("WaterColors[{}][{}]", i, c),
                          "must be a share from 0 to 1");
        }
    }
}
