#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_types.hpp"

class IntAttrValue;

namespace engine {
class JsonReader;
class Resources;
class ValidationContext;
}  // namespace engine

// One tube skin: the colours of the glass body, of the back seen through the water and of the
// lid at the mouth.
struct TubeSkin {
    std::string Name;
    engine::ui::Color Body{1.0f};
    engine::ui::Color Back{1.0f};
    engine::ui::Color Cover{1.0f};

    void read(engine::JsonReader& reader);
};

// How a background decorates its gradient.
enum class BackdropPattern { Plain, Stripes, Dots, Waves, Rings, Checks };

// One background: a gradient from its top colour to its bottom colour, with a pattern drawn
// over it in the accent colour.
struct BackgroundSkin {
    std::string Name;
    engine::ui::Color Top{1.0f};
    engine::ui::Color Bottom{1.0f};
    engine::ui::Color Accent{1.0f};
    BackdropPattern Pattern = BackdropPattern::Plain;

    void read(engine::JsonReader& reader);
};

// The water skin shop's wares, by index: the tube skins and the backgrounds (0 to 5 on the coin
// page, 6 to 11 the milestone backgrounds). Index 0 of each is the look a new player has.
struct WaterSkins {
    static constexpr std::size_t kTubeCount = 6;
    static constexpr std::size_t kBackgroundCount = 12;
    static constexpr const char* kFile = "water/skins.json";

    std::vector<TubeSkin> Tubes;
    std::vector<BackgroundSkin> Backgrounds;

    void read(engine::JsonReader& reader);
    void validate(engine::ValidationContext& context) const;

    // The shipped skins, from the current resources.
    static std::shared_ptr<const WaterSkins> Load(engine::Resources& resources);
};

// The saved index of the look in use when it is one of `count` looks and owned (index 0 always
// is); 0 otherwise, so that a stale or edited save can wear nothing that is not there.
int LookInUse(int saved, std::size_t count, const std::vector<int>& owned);
// LookInUse of a saved value, which is put right in the store when it was not the one.
int KeepLookInUse(IntAttrValue& saved, std::size_t count, const std::vector<int>& owned);

// The position of the skin named `name` in `skins`, or -1.
template <class Skin>
int IndexOfSkin(const std::vector<Skin>& skins, std::string_view name) {
    for (std::size_t i = 0; i < skins.size(); ++i) {
        if (skins[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The name of `skins[idx]`, with `idx` clamped to the list; empty for an empty list.
template <class Skin>
std::string NameOfSkin(const std::vector<Skin>& skins, int idx) {
    if (skins.empty()) {
        return {};
    }
    const int last = static_cast<int>(skins.size()) - 1;
    return skins[static_cast<std::size_t>(idx < 0 ? 0 : (idx > last ? last : idx))].Name;
}
