/*
 * Tests the blocking conditions first, so not even the second opening's sure interstitial gets
 * past them.
 */
#include "puzzle/rules/drawer_gate.hpp"

bool DrawerInterstitialDue(const DrawerGate& gate) {
    if (gate.CurrentLevel < gate.StartLevel || gate.GlobalOpenCount <= 0 || gate.PlayedAd ||
        gate.WillHaveClipReward || gate.IsShowingPuzzleCollected) {
        return false;
    }
    // The count excludes the opening being decided, so 1 means the second.
    if (gate.GlobalOpenCount == 1) {
        return true;
    }
    const double interval = gate.IsBonusLevel ? 60.0 : static_cast<double>(gate.IntervalSeconds);
    return gate.SecondsSinceLastInterstitial > interval;
}
