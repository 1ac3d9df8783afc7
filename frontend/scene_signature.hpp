#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace frontend {

// A hash of everything the renderer reads from a world (cameras, mesh renderers, the UI draw
// list, the screen size): two frames with the same signature draw the same picture, so the
// window need not draw the second one. Meshes count by their address (a mesh renderer's mesh
// cannot be changed in place, only replaced).
std::uint64_t scene_signature(engine::World& world);

}  // namespace frontend
