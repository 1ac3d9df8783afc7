/*
 * Compares a drawer's remaining dirt with its limits; a ratio equal to its threshold still counts
 * as dirty.
 */
#include "puzzle/rules/dirt_clean.hpp"

bool IsDirtCleared(const DirtState& state, const DirtThresholds& thresholds) {
    return state.MainRatio < thresholds.MainCompleteRatio &&
           state.SecondRatio < thresholds.SecondCompleteRatio && state.DirtyObjectsLeft == 0;
}
