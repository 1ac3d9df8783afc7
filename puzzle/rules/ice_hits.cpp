#include "puzzle/rules/ice_hits.hpp"

#include <algorithm>

bool IceHitAccepted(float now, float lastHitTime) {
    return now - lastHitTime >= kIceHitDebounceSeconds;
}

int IcePictureIndex(int hitCount, int pictureCount) {
    return std::clamp(hitCount, 0, std::max(pictureCount, 1) - 1);
}

bool IceBroken(int hitCount) {
    return hitCount >= kIceHitsToBreak;
}
