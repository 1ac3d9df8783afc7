/*
 * Reads the water shop's skins from JSON, checks them and settles which saved look may be worn.
 * WaterSkins::read builds the two lists from TubeSkin and BackgroundSkin entries, and validate
 * tests their sizes and names. The functions at the end work on a saved index, a count and the
 * owned indices alone, without seeing the skins.
 */
#include "water/water_skins.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"
#include "framework/save/attr_values.hpp"

namespace {

constexpr std::array<std::pair<std::string_view, BackdropPattern>, 6> kPatterns{{
    {"plain", BackdropPattern::Plain},
    {"stripes", BackdropPattern::Stripes},
    {"dots", BackdropPattern::Dots},
    {"waves", BackdropPattern::Waves},
    {"rings", BackdropPattern::Rings},
    {"checks", BackdropPattern::Checks},
}};

template <class T>
void CheckNames(const std::vector<T>& skins, std::string_view list,
                engine::ValidationContext& context) {
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const std::string field = std::string(list) + "[" + std::to_string(i) + "].Name";
        context.check(!skins[i].Name.empty(), field, "a skin needs a name");
        // The count includes the skin itself, so a unique name gives exactly 1. Two skins sharing
        // a name both count 2, and each fails under its own index.
        const bool unique = std::count_if(skins.begin(), skins.end(), [&](const T& other) {
                                return other.Name == skins[i].Name;
                            }) == 1;
        context.check(unique, field, "\"" + skins[i].Name + "\" is used twice");
    }
}

}  // namespace

void TubeSkin::read(engine::JsonReader& reader) {
    reader.required("Name", Name);
    reader.required("Body", Body);
    reader.required("Back", Back);
    reader.required("Cover", Cover);
}

void BackgroundSkin::read(engine::JsonReader& reader) {
    reader.required("Name", Name);
    reader.required("Top", Top);
    reader.required("Bottom", Bottom);
    reader.field("Accent", Accent);
    // A missing Pattern leaves this default, which the table knows, so only a name that is present
    // but not in the table fails. The match is exact: "Dots" is not "dots".
    std::string pattern = "plain";
    reader.field("Pattern", pattern);
    const auto* found = std::find_if(kPatterns.begin(), kPatterns.end(),
                                     [&](const auto& entry) { return entry.first == pattern; });
    if (found == kPatterns.end()) {
        reader.fail("Pattern", "unknown pattern \"" + pattern + "\"");
    }
    Pattern = found->second;
}

void WaterSkins::read(engine::JsonReader& reader) {
    reader.required("Tubes", Tubes);
    reader.required("Backgrounds", Backgrounds);
}

void WaterSkins::validate(engine::ValidationContext& context) const {
    // The tube heights are tabled for six skins; the milestones give backgrounds 6 to 11.
    context.check(Tubes.size() == kTubeCount, "Tubes",
                  "expected " + std::to_string(kTubeCount) + " tube skins");
    context.check(Backgrounds.size() == kBackgroundCount, "Backgrounds",
                  "expected " + std::to_string(kBackgroundCount) + " backgrounds");
    CheckNames(Tubes, "Tubes", context);
    CheckNames(Backgrounds, "Backgrounds", context);
}

std::shared_ptr<const WaterSkins> WaterSkins::Load(engine::Resources& resources) {
    return resources.load<WaterSkins>(kFile);
}

// With count 6 and owned {2, 9}: 2 stays 2, 3 is not owned and gives 0, 9 is owned but past the
// list and gives 0, and -1 gives 0.
int LookInUse(int saved, std::size_t count, const std::vector<int>& owned) {
    const bool known = saved >= 0 && static_cast<std::size_t>(saved) < count;
    const bool mine = saved == 0 || std::find(owned.begin(), owned.end(), saved) != owned.end();
    return known && mine ? saved : 0;
}

int KeepLookInUse(IntAttrValue& saved, std::size_t count, const std::vector<int>& owned) {
    const int idx = LookInUse(saved.Value(), count, owned);
    // Writes only on a difference, so a valid save is left untouched; a second call after a
    // correction finds 0 and writes nothing.
    if (idx != saved.Value()) {
        saved.SetValue(idx);
    }
    return idx;
}
