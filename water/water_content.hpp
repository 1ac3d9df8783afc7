#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

// What the shipped water levels must be, beyond a board that loads: two to eleven bottles (so
// the extra tube always fits), every colour in exactly four layers, no bottle that starts
// sealed, and a win the solver can find and replay.
class WaterContent {
  public:
    static constexpr int kMinBottles = 2;
    static constexpr int kMaxBottles = 11;

    // Why a board is not fit to ship, short of solving it; nothing when it is.
    static std::optional<std::string> LevelFault(std::span<const std::int32_t> ids);
    // LevelFault, then the solver (depth first) and a replay of its moves by taps.
    static std::optional<std::string> CheckLevel(std::span<const std::int32_t> ids);
};

// Loads the water levels under `content_dir` and checks each one. Prints one line: the number
// of levels checked, or the first failing level's name and why it fails. True when all pass.
bool CheckWaterContent(const std::filesystem::path& content_dir, std::ostream& out);
