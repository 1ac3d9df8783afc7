#pragma once

#include <cstddef>

// Dirty drawers: every drawer template has a dirty twin, which a player wipes clean with the
// sponge before it takes items. From level 13 on, every third level makes its first drawer
// dirty, and every eighth its chained drawer too (dirty and chained).

// Whether drawer `index` of level `levelNumber` is dirty; `chained` for a drawer behind a video.
bool IsDirtyDrawer(int levelNumber, std::size_t index, bool chained);
