#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class JsonReader;
class ValidationContext;
}  // namespace engine

// The paint of each water colour id: WaterColors[id - 1] is colour id `id`, as red, green,
// blue and alpha shares. The list may not be empty, each entry is four shares from 0 to 1, and
// it covers every colour id a level can use.
struct WaterColorsAsset {
    static constexpr std::string_view kFile = "water/colors.json";

    std::vector<glm::vec4> WaterColors;

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;
};
