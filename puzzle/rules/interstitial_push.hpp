#pragma once

#include <optional>

// After a rewarded video in a level, the next in-level interstitial waits at least this long.
inline constexpr double kInterstitialPushSeconds = 15.0;

// How long ago the last interstitial should count as having been after a rewarded video, given
// `elapsed` seconds since it (infinite when there was none) and the in-level interval: when
// fewer than 15 s would remain before the interval passes (or it has passed), the age that
// leaves exactly 15 s; otherwise nothing, and the time stays.
std::optional<double> PushedInterstitialAge(double elapsed, int intervalSeconds);
