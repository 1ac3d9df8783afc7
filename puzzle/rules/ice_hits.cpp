#include "puzzle/rules/ice_hits.hpp"

#include <algorithm>

bool IceHitAccepted(float now, float lastHitTime) {
    // Times are float seconds of the frame clock: a tap a whole debounce later must not fall
    // short by a rounding.
    constexpr float kRounding = 1e-4f;
    return now - lastHitTime >= kIceHitDebounceSeconds - kRounding;
}

int IcePictureIndex(int hitCount, int pictureCount) {
    return std::clamp(hitCount, 0, std::max(pictureCount, 1) - 1);
}

bool IceBroken(int hitCount) {
    return hitCount >= kIceHitsToBreak;
}
