/*
 * Decides dirt from its arguments alone, without randomness.
 */
#include "tools/fridge_content/dirty_drawers.hpp"

namespace {

constexpr int kFirstDirtyLevel = 13;

}  // namespace

bool IsDirtyDrawer(int levelNumber, std::size_t index, bool chained) {
    if (levelNumber < kFirstDirtyLevel) {
        return false;
    }
    // Chained drawers ignore `index`: dirty at level 16, not at 13.
    if (chained) {
        return levelNumber % 8 == 0;
    }
    return index == 0 && levelNumber % 3 == 1;
}
