/*
 * Checks measured stuck shares against the band table and words the first breach it finds.
 * CheckDifficultyCurve walks the numbered levels in order and gets each limit from
 * AllowedStuckPercent, which finds the band through DifficultyBandOf. Bonus levels are compared
 * once the numbered levels have passed.
 */
#include "puzzle/content/difficulty_curve.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace {

std::string Describe(const StuckShare& share) {
    return fmt::format("stuck {} of {} ({:.1f} %)", share.Stuck, share.Plays, share.Percent());
}

}  // namespace

const DifficultyBand& DifficultyBandOf(int number) {
    for (const DifficultyBand& band : kDifficultyBands) {
        // Just the upper end is compared, so the table has to stay in ascending order; a number
        // below 1 lands in the first band.
        if (number <= band.Last) {
            return band;
        }
    }
    return kDifficultyBands.back();
}

double AllowedStuckPercent(int number, double previousPercent) {
    const DifficultyBand& band = DifficultyBandOf(number);
    if (number <= band.First) {
        return band.MaxStuckPercent;
    }
    // Level 12 after a level at 5 % may reach min(30, 5 + 15) = 20 %; after one at 28 % the band's
    // 30 % holds.
    return std::min(band.MaxStuckPercent, previousPercent + kMaxStuckRisePoints);
}

std::optional<std::string> CheckDifficultyCurve(
    const std::vector<StuckShare>& levels, const std::vector<std::pair<int, StuckShare>>& bonus) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const StuckShare& share = levels[i];
        const double previous = i > 0 ? levels[i - 1].Percent() : 0.0;
        if (share.Percent() <= AllowedStuckPercent(number, previous)) {
            continue;
        }
        const DifficultyBand& band = DifficultyBandOf(number);
        if (share.Percent() > band.MaxStuckPercent) {
            return fmt::format("fridge level {} is {}, above the {:g} % allowed for levels {}-{}",
                               number, Describe(share), band.MaxStuckPercent, band.First,
                               band.Last);
        }
        // The band's limit held, so the rise is to blame. Level 1 opens its band and has no rise
        // limit, so its breach is reported above and levels[i - 1] exists here.
        return fmt::format("fridge level {} is {}, more than {:g} points above level {} ({})",
                           number, Describe(share), kMaxStuckRisePoints, number - 1,
                           Describe(levels[i - 1]));
    }
    for (const auto& [number, share] : bonus) {
        // Checked before the number is turned into an index.
        if (number < 1 || number > static_cast<int>(levels.size())) {
            return fmt::format("the bonus level for level {} has no level to compare with", number);
        }
        const StuckShare& level = levels[static_cast<std::size_t>(number - 1)];
        if (share.Percent() > level.Percent()) {
            return fmt::format("the bonus level for level {} is {}, harder than the level ({})",
                               number, Describe(share), Describe(level));
        }
    }
    return std::nullopt;
}
