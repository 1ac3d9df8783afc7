#pragma once

#include <memory>

#include "engine/render/mesh_renderer.hpp"

namespace engine {

// Simple solids inside the unit box (-0.5..0.5 on each axis), wound like Mesh::unit_box
// (clockwise seen from outside), for models made of parts. Made once and shared.
enum class Primitive {
    Box,       // the unit box
    Cylinder,  // round about y
    Sphere,
    Cone,   // round about y, the tip at +y
    Wedge,  // a triangular prism along z: full width at -y, an edge at +y over x = -0.5
};

const std::shared_ptr<const Mesh>& primitive_mesh(Primitive primitive);

}  // namespace engine
