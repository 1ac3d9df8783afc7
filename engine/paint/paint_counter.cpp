/*
 * Adds up dirty and total texels over all surfaces first and divides once, so large grids weigh
 * more than small ones: 10 of 100 and 300 of 300 give 310 / 400 = 0.775, not the mean of 0.1 and
 * 1.
 */
#include "engine/paint/paint_counter.hpp"

#include <cstddef>

namespace engine {
namespace {

struct Texels {
    std::size_t dirty = 0;
    std::size_t total = 0;

    void add(const PaintCounter& counter) {
        for (const Ref<PaintableSurface>& surface : counter.surfaces) {
            // An empty reference adds to neither sum, so it does not pull the ratio down.
            if (surface) {
                dirty += surface->surface().dirty_count();
                total += surface->surface().texel_count();
            }
        }
    }
    float ratio() const {
        return total == 0
                   ? 0.0f
                   : static_cast<float>(static_cast<double>(dirty) / static_cast<double>(total));
    }
};

}  // namespace

float PaintCounter::ratio() const {
    Texels texels;
    texels.add(*this);
    return texels.ratio();
}

float unpainted_ratio(std::span<const Ref<PaintCounter>> counters) {
    Texels texels;
    for (const Ref<PaintCounter>& counter : counters) {
        if (counter) {
            texels.add(*counter);
        }
    }
    return texels.ratio();
}

}  // namespace engine
