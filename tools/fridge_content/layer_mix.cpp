#include "tools/fridge_content/layer_mix.hpp"

#include <algorithm>
#include <tuple>

#include "tools/fridge_content/volume.hpp"

namespace {

constexpr glm::ivec3 kSingle{1};

void Add(std::vector<SizeCount>& mix, glm::ivec3 size, int count) {
    const auto it = std::find_if(mix.begin(), mix.end(),
                                 [&](const SizeCount& entry) { return entry.size == size; });
    if (it != mix.end()) {
        it->count += count;
    } else {
        mix.push_back({size, count});
    }
}

// One mix: every band of every drawer gets a size chosen at random among those that tile the
// floor and fit the layers left, the single cell as likely as any one larger size. With `flat`
// only items one layer tall: whichever drawer a player fills first, they leave whole layers.
std::vector<SizeCount> BandedMix(const std::vector<glm::ivec3>& drawers,
                                 const std::vector<glm::ivec3>& sizes, bool flat,
                                 engine::RandomGenerator& random) {
    std::vector<SizeCount> mix;
    for (const glm::ivec3 drawer : drawers) {
        for (int layer = 0; layer < drawer.z;) {
            std::vector<glm::ivec3> fitting{kSingle};
            for (const glm::ivec3 size : sizes) {
                if (drawer.x % size.x == 0 && drawer.y % size.y == 0 &&
                    layer + size.z <= drawer.z && (!flat || size.z == 1)) {
                    fitting.push_back(size);
                }
            }
            const glm::ivec3 size = fitting[static_cast<std::size_t>(
                random.range(0, static_cast<int>(fitting.size())))];
            Add(mix, size, (drawer.x / size.x) * (drawer.y / size.y));
            layer += size.z;
        }
    }
    return mix;
}

// Swaps up to `count` larger items, the largest first, for single cells; leaves the mix
// largest first (equal volumes by size), the order baskets are listed in.
void Loosen(std::vector<SizeCount>& mix, int count) {
    std::sort(mix.begin(), mix.end(), [](const SizeCount& a, const SizeCount& b) {
        const int va = Volume(a.size);
        const int vb = Volume(b.size);
        return va != vb ? va > vb
                        : std::tie(a.size.x, a.size.y, a.size.z) <
                              std::tie(b.size.x, b.size.y, b.size.z);
    });
    int singles = 0;
    for (SizeCount& entry : mix) {
        const int swapped = std::min(count, entry.size == kSingle ? 0 : entry.count - 1);
        entry.count -= swapped;
        count -= swapped;
        singles += swapped * Volume(entry.size);
    }
    if (singles > 0) {
        Add(mix, kSingle, singles);
    }
}

bool SameMix(const std::vector<SizeCount>& a, const std::vector<SizeCount>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SizeCount& x, const SizeCount& y) {
                          return x.size == y.size && x.count == y.count;
                      });
}

}  // namespace

std::vector<std::vector<SizeCount>> LayeredMixes(const std::vector<glm::ivec3>& drawers,
                                                 const std::vector<glm::ivec3>& sizes, int loosened,
                                                 int tries, engine::RandomGenerator& random) {
    std::vector<std::vector<SizeCount>> mixes;
    for (int attempt = 0; attempt < tries; ++attempt) {
        std::vector<SizeCount> mix = BandedMix(drawers, sizes, attempt % 2 == 1, random);
        Loosen(mix, loosened);
        if (mix.size() < 2 || std::any_of(mixes.begin(), mixes.end(),
                                          [&](const auto& other) { return SameMix(mix, other); })) {
            continue;
        }
        mixes.push_back(std::move(mix));
    }
    return mixes;
}
