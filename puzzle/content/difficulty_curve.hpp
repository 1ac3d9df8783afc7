#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/content/stuck_measure.hpp"

// A run of level numbers and the largest share of random plays, in percent, that may get stuck
// in any of them.
struct DifficultyBand {
    int First = 1;
    int Last = 1;
    double MaxStuckPercent = 0.0;
};

// The first levels teach the stroke and never get stuck; later ones may, a little more with
// each band. Levels past the last band keep its limit.
inline const std::vector<DifficultyBand> kDifficultyBands = {
    {1, 3, 0.0}, {4, 10, 10.0}, {11, 20, 30.0}, {21, 30, 50.0}};
// The band of level `number`: the last band for a level past it.
const DifficultyBand& DifficultyBandOf(int number);

// Within a band, how far a level may get stuck more often than the one before, in points.
inline constexpr double kMaxStuckRisePoints = 15.0;

// The most level `number` may get stuck, in percent: its band's limit, and within a band (not at
// its first level) no more than kMaxStuckRisePoints above `previousPercent`, the level before.
double AllowedStuckPercent(int number, double previousPercent);

// Why the measured levels leave the curve, or nothing when they keep to it. `levels[i]` is
// level i + 1; `bonus` pairs each bonus level's number with its share, and a bonus level may
// be no harder than its numbered level.
std::optional<std::string> CheckDifficultyCurve(
    const std::vector<StuckShare>& levels, const std::vector<std::pair<int, StuckShare>>& bonus);
