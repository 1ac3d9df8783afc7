#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/random.hpp"

// The stored water levels, in the order of the numbers in their file names.
class VessiraLevelAsset {
  public:
    // One stored water level: its board array (four colour ids per bottle, top slot first).
    // Read from a level file {"ids": [...]}; a file that cannot make a board is an AssetError:
    // not a whole number of bottles, no bottle or more than twelve, a colour id outside 0 to 12,
    // an empty slot under a filled one, no water at all, or a colour that is not in exactly
    // four layers. (Nested: the fridge levels have a LevelData of their own.)
    struct LevelData {
        std::vector<std::int32_t> ids;

        void read(engine::JsonReader& reader);
        void validate(engine::ValidationContext& context) const;
    };

    // The folder of the level files under the content folder; each file is named "Lv_"
    // followed by the stored level's number, "Lv_12.json".
    static constexpr std::string_view kLevelFolder = "water/Levels";

    std::vector<LevelData> LevelDatas;
    // The file each stored level was read from, as errors name it
    // ("content/water/Levels/Lv_3.json").
    std::vector<std::string> LevelFiles;

    // The board array of the stored level a level number plays: level (n - 1) mod count, so
    // the list repeats past its end (a negative result counts as the first level). Throws
    // std::out_of_range when the asset holds no level.
    const std::vector<std::int32_t>& GetLevel(int levelNum) const;

    // Reads every level file of `folder` into LevelDatas, sorted by the numbers in their names
    // so that stored level k is the file with the k-th smallest number (gaps close up). Throws
    // an AssetError naming the file for a missing or empty folder, a ".json" file not named
    // "Lv_" and a number, two files with the same number, or a level that does not read; the
    // lists are then left as they were. Files other than ".json" ones are not level files.
    void GenLevelDatas(engine::Resources& resources, std::string_view folder = kLevelFolder);

    static VessiraLevelAsset Load(engine::Resources& resources,
                                  std::string_view folder = kLevelFolder);

    // Orders two level file names by their numbers ("Lv_2" before "Lv_10"): negative, zero or
    // positive. Throws std::invalid_argument for a name that is not "Lv_" and a number.
    static int Compapre(std::string_view a, std::string_view b);
    // The number in a level file name ("Lv_12" or "Lv_12.json"), or -1 when it is not one. Only
    // plain decimal digits are accepted, so "Lv_-3" and "Lv_1x" are not level files.
    static int LevelFileNumber(std::string_view name);
    // Why a board cannot be won whatever is poured: a colour that is not in exactly four
    // layers. Nothing when every colour is.
    static std::optional<std::string> ColourLayerFault(std::span<const std::int32_t> ids);
};

// Which stored level a level number plays, as the water controller keeps it: levels up to 100
// play their own stored level; above 100 every fresh load (entering the level, or the water
// scene) draws a stored level from 10 to 99, and a reset of the same level replays the draw.
class StoredLevelChoice {
  public:
    static constexpr int kLastOwnLevel = 100;
    static constexpr int kDrawFirst = 10;
    static constexpr int kDrawLast = 99;

    // A fresh load of the real level `level`; returns the stored level to play.
    int Load(int level, engine::RandomGenerator& random);
    // The stored level a reset plays: the one of the last load.
    int Reset() const { return levelNum; }

    // The real level number of the last load: the one shown, tracked and given the extra tube.
    int levelCount = 0;
    // The stored level it plays.
    int levelNum = 0;
};
