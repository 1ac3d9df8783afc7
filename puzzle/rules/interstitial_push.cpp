/*
 * Works out a replacement age for the last interstitial, or none.
 */
#include "puzzle/rules/interstitial_push.hpp"

std::optional<double> PushedInterstitialAge(double elapsed, int intervalSeconds) {
    const double interval = static_cast<double>(intervalSeconds);
    // With an interval of 60, an elapsed 50 gives -10 and so the age 45, while 40 gives -20 and
    // changes nothing.
    if (elapsed - interval > -kInterstitialPushSeconds) {
        return interval - kInterstitialPushSeconds;
    }
    return std::nullopt;
}
