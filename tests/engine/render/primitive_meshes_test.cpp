#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/render/primitive_meshes.hpp"

namespace {

using engine::Primitive;

// Every solid fits the unit box, and is wound as the unit box is: each triangle clockwise
// seen from outside, so its cross product points away from the inside.
TEST(PrimitiveMeshes, FitTheUnitBoxAndFaceOutwardsAsTheBoxDoes) {
    const engine::Vec3 inside(-0.1f, -0.2f, 0.0f);
    for (Primitive p : {Primitive::Box, Primitive::Cylinder, Primitive::Sphere, Primitive::Cone,
                        Primitive::Wedge}) {
        const engine::Mesh& mesh = *engine::primitive_mesh(p);
        SCOPED_TRACE(static_cast<int>(p));
        ASSERT_GE(mesh.triangle_count(), 4u);
        for (const engine::Vec3& v : mesh.vertices) {
            EXPECT_LE(glm::length(glm::max(glm::abs(v) - 0.5f, 0.0f)), 1e-6f);
        }
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const engine::Vec3 a = mesh.vertices[mesh.triangles[i]];
            const engine::Vec3 b = mesh.vertices[mesh.triangles[i + 1]];
            const engine::Vec3 c = mesh.vertices[mesh.triangles[i + 2]];
            const engine::Vec3 normal = glm::cross(b - a, c - a);
            ASSERT_GT(glm::length(normal), 1e-7f) << "triangle " << i / 3 << " has no area";
            EXPECT_GT(glm::dot(normal, (a + b + c) / 3.0f - inside), 0.0f)
                << "triangle " << i / 3 << " faces inwards";
        }
    }
}

}  // namespace
