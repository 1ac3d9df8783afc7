/*
 * Turns a folder of numbered JSON boards into an ordered list of levels and maps a level number
 * onto one of them. GenLevelDatas passes the file names through LevelFileNumber and Compapre,
 * reads each file, and swaps the finished lists in at the end; GetLevel then serves boards from
 * them. ColourLayerFault needs no instance, so a bare board can be tested with it.
 * StoredLevelChoice stands apart: it picks a stored level number and remembers it for resets.
 */
#include "water/vessira_level_asset.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/assets/asset_error.hpp"
#include "water/water_rules.hpp"

namespace fs = std::filesystem;

void VessiraLevelAsset::LevelData::read(engine::JsonReader& reader) {
    reader.required("ids", ids);
}

void VessiraLevelAsset::LevelData::validate(engine::ValidationContext& context) const {
    const auto size = static_cast<int>(ids.size());
    context.check(size % WaterRules::kSlots == 0, "ids",
                  fmt::format("expected four ids per bottle, got {} ids", size));
    // The division rounds down, so 10 ids count as 2 bottles here and only the check above reports
    // them.
    const int count = size / WaterRules::kSlots;
    context.check(count >= 1 && count <= WaterRules::kMaxBottles, "ids",
                  fmt::format("expected 1 to {} bottles, got {}", WaterRules::kMaxBottles, count));
    bool any_water = false;
    for (int i = 0; i < size; ++i) {
        const std::int32_t id = ids[static_cast<std::size_t>(i)];
        const std::string field = fmt::format("ids[{}]", i);
        context.check(
            id >= 0 && id <= WaterRules::kMaxColorId, field,
            fmt::format("expected a colour id 0 to {}, got {}", WaterRules::kMaxColorId, id));
        // Slots run top first and fill from the bottom: below a filled slot every slot is filled.
        const bool top_slot = i % WaterRules::kSlots == 0;
        // Slot i - 1 is the one above in the same bottle. The top_slot test comes first, so index
        // -1 is never read and one bottle is not compared with the next: {5, 0, 5, 5} fails at
        // ids[1], while {0, 0, 5, 5} passes this test.
        if (!top_slot && id == 0 && ids[static_cast<std::size_t>(i - 1)] != 0) {
            context.fail(field, fmt::format("bottle {} has an empty slot under a filled one",
                                            i / WaterRules::kSlots));
        }
        any_water = any_water || id != 0;
    }
    // An all-empty board has no colour to count, so ColourLayerFault finds nothing wrong with it;
    // this check has to catch it.
    context.check(any_water, "ids", "the level holds no water");
    if (auto fault = ColourLayerFault(ids)) {
        context.fail("ids", *fault);
    }
}

// Counts layers in a short list, skipping empty slots. Keeping the order of first use means the
// fault names the earliest wrong colour on the board: {0, 3, 3, 3} gives "colour 3 has 3 layers,
// expected 4".
std::optional<std::string> VessiraLevelAsset::ColourLayerFault(std::span<const std::int32_t> ids) {
    std::vector<std::pair<std::int32_t, int>> layers;  // colour id, layers, in order of first use
    for (std::int32_t id : ids) {
        if (id == 0) {
            continue;
        }
        auto it = std::find_if(layers.begin(), layers.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it == layers.end()) {
            layers.emplace_back(id, 1);
        } else {
            ++it->second;
        }
    }
    for (const auto& [id, n] : layers) {
        if (n != WaterRules::kSlots) {
            return fmt::format("colour {} has {} layers, expected {}", id, n, WaterRules::kSlots);
        }
    }
    return std::nullopt;
}

// The returned reference points into LevelDatas, so it must not be kept once the lists are
// replaced.
const std::vector<std::int32_t>& VessiraLevelAsset::GetLevel(int levelNum) const {
    if (LevelDatas.empty()) {
        throw std::out_of_range("VessiraLevelAsset::GetLevel: no stored water level");
    }
    const int count = static_cast<int>(LevelDatas.size());
    // With 5 levels, number 5 gives index 4 and number 6 wraps to index 0. Number 0 gives -1, as
    // the remainder keeps the sign of the dividend, and is raised to 0 below.
    int i = (levelNum - 1) % count;
    if (i < 0) {
        i = 0;
    }
    return LevelDatas[static_cast<std::size_t>(i)].ids;
}

int VessiraLevelAsset::LevelFileNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "Lv_";
    constexpr std::string_view kExtension = ".json";
    if (!name.starts_with(kPrefix)) {
        return -1;
    }
    name.remove_prefix(kPrefix.size());
    if (name.ends_with(kExtension)) {
        name.remove_suffix(kExtension.size());
    }
    // Digits are tested first because from_chars would accept a leading minus sign. An empty rest,
    // as in "Lv_.json", is refused too; leading zeros pass, so "Lv_03" is 3.
    if (name.empty() ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // A number too large for int sets the error and makes the name invalid.
    if (error != std::errc() || end != name.data() + name.size()) {
        return -1;
    }
    return number;
}

int VessiraLevelAsset::Compapre(std::string_view a, std::string_view b) {
    const int na = LevelFileNumber(a);
    const int nb = LevelFileNumber(b);
    if (na < 0 || nb < 0) {
        throw std::invalid_argument(
            fmt::format("not a water level name: \"{}\"", std::string(na < 0 ? a : b)));
    }
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

void VessiraLevelAsset::GenLevelDatas(engine::Resources& resources, std::string_view folder) {
    // Everything is read before the lists are replaced, so a failed bake leaves them as they were.
    const std::string folder_name = resources.display_name(folder);
    const fs::path dir = resources.resolve(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        throw engine::AssetError(folder_name, "", "no water level folder");
    }

    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            names.push_back(name);
        }
    }
    if (ec) {
        throw engine::AssetError(folder_name, "", "cannot list the folder: " + ec.message());
    }
    // Name order first, so that a fault is always reported for the same file.
    std::sort(names.begin(), names.end());
    // Names are checked before the number sort, since Compapre would throw std::invalid_argument
    // and not an AssetError that names the file.
    for (const std::string& name : names) {
        if (LevelFileNumber(name) < 0) {
            throw engine::AssetError(resources.display_name(std::string(folder) + "/" + name), "",
                                     "a water level file is named \"Lv_\" and a number");
        }
    }
    // By name "Lv_10.json" comes before "Lv_2.json"; this sort puts 2 first. Being stable, it
    // keeps equal numbers in name order.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return Compapre(a, b) < 0; });
    // Equal numbers are now neighbours, so one pass finds them: "Lv_03.json" and "Lv_3.json" are
    // both 3, and the error is reported for the later name.
    for (std::size_t i = 1; i < names.size(); ++i) {
        if (Compapre(names[i - 1], names[i]) == 0) {
            throw engine::AssetError(resources.display_name(std::string(folder) + "/" + names[i]),
                                     "",
                                     fmt::format("stored level {} is also given by {}",
                                                 LevelFileNumber(names[i]), names[i - 1]));
        }
    }
    if (names.empty()) {
        throw engine::AssetError(folder_name, "", "no water level files (\"Lv_1.json\", ...)");
    }

    std::vector<LevelData> datas;
    std::vector<std::string> files;
    datas.reserve(names.size());
    files.reserve(names.size());
    for (const std::string& name : names) {
        const std::string relative = std::string(folder) + "/" + name;
        LevelData data;
        engine::read_asset(resources.read_json(relative), data, resources.display_name(relative),
                           &resources);
        datas.push_back(std::move(data));
        files.push_back(resources.display_name(relative));
    }
    LevelDatas = std::move(datas);
    LevelFiles = std::move(files);
}

VessiraLevelAsset VessiraLevelAsset::Load(engine::Resources& resources, std::string_view folder) {
    VessiraLevelAsset asset;
    asset.GenLevelDatas(resources, folder);
    return asset;
}

// Level 100 plays itself and leaves the random generator untouched; level 101 calls range(10,
// 100). Storing the result is what lets Reset repeat the draw.
int StoredLevelChoice::Load(int level, engine::RandomGenerator& random) {
    levelCount = level;
    levelNum = level > kLastOwnLevel ? random.range(kDrawFirst, kDrawLast + 1) : level;
    return levelNum;
}
