#pragma once

#include <glm/vec3.hpp>

// The cells of a size counted in cells along x, y and z: an item's or a drawer's.
inline int Volume(glm::ivec3 size) {
    return size.x * size.y * size.z;
}
