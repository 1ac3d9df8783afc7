#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/random.hpp"

// How many items of one size a level holds.
struct SizeCount {
    glm::ivec3 size{1};
    int count = 0;
};

// Item mixes that fill a level's drawers in bands of layers: each band of a drawer is one size
// of item whose footprint tiles the drawer's floor, as tall as the item; every other mix has
// flat items alone. Filled layer by layer, such a mix leaves whole layers for what is still in
// the baskets, in whatever order they come; `loosened` of the mixes' larger items are swapped
// for single cells of the same volume, so that the same plan comes in harder shades. `sizes`
// are the larger sizes on offer; a single cell is always on offer. Each mix holds at least two
// sizes; the mixes differ from each other, and come in the order made (up to `tries` of them,
// fewer where the drawers allow fewer).
std::vector<std::vector<SizeCount>> LayeredMixes(const std::vector<glm::ivec3>& drawers,
                                                 const std::vector<glm::ivec3>& sizes, int loosened,
                                                 int tries, engine::RandomGenerator& random);
