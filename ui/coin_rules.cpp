#include "ui/coin_rules.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int Clamp(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

int SaturatingAdd(int a, int b) {
    return Clamp(static_cast<std::int64_t>(a) + b);
}

int SaturatingMultiply(int a, int b) {
    return Clamp(static_cast<std::int64_t>(a) * b);
}

std::vector<int> SplitCoins(int amount, int pictures) {
    std::vector<int> parts;
    if (pictures <= 0) {
        return parts;
    }
    parts.reserve(static_cast<std::size_t>(pictures));
    const int per = std::max(1, amount / pictures);
    int rest = amount;
    for (int i = 0; i < pictures; ++i) {
        int part = 0;
        if (rest > 0) {
            part = i == pictures - 1 ? rest : std::min(per, rest - per);
            // min(per, rest - per) is negative once less than `per` is left: that picture
            // carries nothing and the last one takes what remains.
            part = std::max(part, 0);
            rest -= part;
        }
        parts.push_back(part);
    }
    return parts;
}
