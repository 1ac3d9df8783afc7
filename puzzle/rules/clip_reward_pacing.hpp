#pragma once

// Whether clip rewards may be offered now, by the pacing of in-level interstitials: never below
// the start level nor before the level's first drawer opening, always after the first opening,
// and from the second on once more than the interval has passed since the last interstitial.
struct ClipRewardPacing {
    int CurrentLevel = 1;
    int StartLevel = 2;
    int GlobalOpenCount = 0;
    double SecondsSinceLastInterstitial = 0.0;
    int IntervalSeconds = 60;
};

bool ClipRewardDue(const ClipRewardPacing& pacing);
