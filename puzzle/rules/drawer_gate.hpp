#pragma once

// Whether a tap that opens a drawer first shows an interstitial. No interstitial below the start
// level, on the first opening of a level, for a drawer that has had its chance, while clip rewards
// are on offer or the clip screen shows. Otherwise the second opening of a level always has one;
// from the third on, one is due once more than the interval (60 s on a bonus level) has passed
// since the last interstitial.
struct DrawerGate {
    int CurrentLevel = 1;
    int StartLevel = 2;
    int GlobalOpenCount = 0;
    bool PlayedAd = false;
    bool WillHaveClipReward = false;
    bool IsShowingPuzzleCollected = false;
    bool IsBonusLevel = false;
    double SecondsSinceLastInterstitial = 0.0;
    int IntervalSeconds = 60;
};

bool DrawerInterstitialDue(const DrawerGate& gate);
