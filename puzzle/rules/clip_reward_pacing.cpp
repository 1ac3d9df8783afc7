/*
 * Decides from a snapshot of the pacing values, with a strict comparison: at exactly the interval
 * nothing is due yet.
 */
#include "puzzle/rules/clip_reward_pacing.hpp"

bool ClipRewardDue(const ClipRewardPacing& pacing) {
    if (pacing.CurrentLevel < pacing.StartLevel || pacing.GlobalOpenCount <= 0) {
        return false;
    }
    if (pacing.GlobalOpenCount == 1) {
        return true;
    }
    return pacing.SecondsSinceLastInterstitial > static_cast<double>(pacing.IntervalSeconds);
}
