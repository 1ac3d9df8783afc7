#pragma once

// The ice over a drawer breaks after four taps. Taps closer together than the debounce count
// once, so a quick double tap is one hit.
inline constexpr float kIceHitDebounceSeconds = 0.3f;
inline constexpr int kIceHitsToBreak = 4;

// Whether a tap at `now` counts as a hit, the last counted one having come at `lastHitTime`.
bool IceHitAccepted(float now, float lastHitTime);
// The picture the ice shows after `hitCount` hits, out of `pictureCount` (at least one): entry 0
// is the intact ice, later entries more cracked, the last one kept for any further hit.
int IcePictureIndex(int hitCount, int pictureCount);
// Whether the ice is broken after `hitCount` hits.
bool IceBroken(int hitCount);
