#pragma once

#include <limits>

// Adds two ints, holding the sum at the type's limits instead of overflowing: a stored purse or
// counter near the limit (a tampered save) stays there.
constexpr int SaturatingAdd(int a, int b) {
    if (b > 0 && a > std::numeric_limits<int>::max() - b) {
        return std::numeric_limits<int>::max();
    }
    if (b < 0 && a < std::numeric_limits<int>::min() - b) {
        return std::numeric_limits<int>::min();
    }
    return a + b;
}
