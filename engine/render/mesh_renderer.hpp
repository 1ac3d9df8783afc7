#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

// Geometry in an object's local space: positions and triangles (three indices each).
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;
    // Every edge is shared by two triangles: seen from outside, the faces turned away are
    // always behind its own front faces.
    bool closed = false;

    // The cube of side 1 centred on the origin, wound clockwise seen from outside.
    static const std::shared_ptr<const Mesh>& unit_box();
    std::size_t triangle_count() const { return triangles.size() / 3; }
};

// Draws a mesh (the unit box unless given one) under its object's world matrix, in one flat
// colour that the renderer shades by the light. Cameras draw it when the object's layer is in
// their culling mask. A colour with alpha below 1 is blended over what is behind it.
class MeshRenderer final : public ComponentBase<MeshRenderer> {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(const Vec4& color) : color_(color) {}

    const Mesh& mesh() const { return mesh_ ? *mesh_ : *Mesh::unit_box(); }
    // None puts the unit box back.
    void set_mesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // Linear RGBA, 0..1.
    const Vec4& color() const { return color_; }
    void set_color(const Vec4& color) { color_ = color; }
    bool transparent() const { return color_.a < 1.0f; }

    // The layer the cameras' culling masks test: the object's.
    int layer() const;

  private:
    std::shared_ptr<const Mesh> mesh_;  // shared by the copies instantiate makes
    Vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
