#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/config/game_config.hpp"
#include "puzzle/content/stuck_measure.hpp"
#include "puzzle/level/level_data.hpp"

// Where the fridge content lives below the content folder.
inline constexpr const char* kFridgeCatalogue = "fridge/all_levels.json";
inline constexpr const char* kFridgeBonusLevels = "fridge/bonus_levels.json";
inline constexpr const char* kFridgeGameConfig = "fridge/game_config.json";

// Why one level cannot be shipped, or nothing when it can: each basket layout must hold as
// much item volume as the drawers have cells, give every basket a kind, carry poses that need
// no adjusting, and be completed by strokes over its drawers (AutoplayByStrokes).
std::optional<std::string> CheckFridgeLevel(LevelData& level, const GameConfig& tuning);

// How often random plays of a level get stuck (MeasureStuckShare): its hardest basket layout.
StuckShare MeasureFridgeLevel(const LevelData& level, const GameConfig& tuning);

// Loads the fridge content below `content_dir` and completes every level of every group and
// every bonus level. Prints one line per level group (and one for the bonus levels); on the
// first level that fails prints which and why and returns false. A file that cannot be loaded
// is reported the same way. Each level is then measured (MeasureFridgeLevel), printed as
// "fridge level N: stuck K of M", and the whole held to the difficulty curve
// (CheckDifficultyCurve): a level off the curve fails the check.
bool CheckFridgeContent(const std::filesystem::path& content_dir, std::ostream& out);
