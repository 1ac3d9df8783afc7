/*
 * Builds closed meshes for a cylinder, sphere, cone and wedge once and hands out shared read-only
 * pointers to them. Builder collects one mesh and turns each triangle towards a given outward
 * direction, so the shape code need not care about corner order. lathe makes the round shapes by
 * joining rings of vertices and capping flat ends; wedge places its six corners directly. Both end
 * with done, which gives the mesh away and leaves the Builder without one.
 */
#include "engine/render/primitive_meshes.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
namespace {

constexpr int kSegments = 16;

class Builder {
  public:
    std::uint32_t add(Vec3 v) {
        mesh_->vertices.push_back(v);
        return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
    }
    // A triangle turned so that it is clockwise seen from the side `outward` points to.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
        const auto& v = mesh_->vertices;
        const Vec3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
        // The sign alone counts, so `outward` may have any length and just has to point to the
        // outer side of the face.
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
        }
        mesh_->triangles.insert(mesh_->triangles.end(), {a, b, c});
    }
    // Every primitive is a closed solid.
    std::shared_ptr<const Mesh> done() {
        mesh_->closed = true;
        return std::move(mesh_);
    }
    const Vec3& at(std::uint32_t i) const { return mesh_->vertices[i]; }

  private:
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

Vec3 around(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Not wrapped at a full turn: the last segment needs the middle of 337.5 and 360 degrees, 348.75.
// With 360 turned into 0 it would be 168.75, the opposite side.
float step_angle(int i) {
    return 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
}

// A solid of revolution about y through rings (radius, y) from bottom to top; rings of radius
// 0 are single points.
std::shared_ptr<const Mesh> lathe(const std::vector<glm::vec2>& rings) {
    Builder b;
    std::vector<std::vector<std::uint32_t>> index;
    for (const glm::vec2& ring : rings) {
        std::vector<std::uint32_t> row;
        const int count = ring.x > 0.0f ? kSegments : 1;
        for (int i = 0; i < count; ++i) {
            row.push_back(b.add(around(step_angle(i), ring.x, ring.y)));
        }
        index.push_back(row);
    }
    // Wraps the column, so segment 15 joins column 15 to column 0 and the seam shares vertices; on
    // a one-point ring each column gives that point.
    auto vertex = [&](std::size_t r, int i) {
        const auto& row = index[r];
        return row[static_cast<std::size_t>(i % static_cast<int>(row.size()))];
    };
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int i = 0; i < kSegments; ++i) {
            const float mid = (step_angle(i) + step_angle(i + 1)) / 2.0f;
            // A horizontal direction is enough while each ring lies above the one before; two
            // rings at the same height would give a dot product of 0.
            const Vec3 out = around(mid, 1.0f, 0.0f);
            const std::uint32_t a = vertex(r, i);
            const std::uint32_t bb = vertex(r, i + 1);
            const std::uint32_t c = vertex(r + 1, i + 1);
            const std::uint32_t d = vertex(r + 1, i);
            // Next to a point ring one of the two triangles would have two equal corners and is
            // left out: a cone's side takes 16 triangles, a cylinder's 32.
            if (a != bb) {
                b.triangle(a, bb, c == d ? c : d, out);
            }
            if (c != d) {
                b.triangle(bb, c, d, out);
            }
        }
    }
    // Caps on flat ends.
    auto cap = [&](std::size_t r, float direction) {
        if (index[r].size() < 3) {
            return;
        }
        const std::uint32_t centre = b.add({0.0f, rings[r].y, 0.0f});
        for (int i = 0; i < kSegments; ++i) {
            b.triangle(centre, vertex(r, i), vertex(r, i + 1), {0.0f, direction, 0.0f});
        }
    };
    cap(0, -1.0f);
    cap(rings.size() - 1, 1.0f);
    return b.done();
}

std::shared_ptr<const Mesh> sphere() {
    std::vector<glm::vec2> rings;
    constexpr int kRings = 10;
    for (int i = 0; i <= kRings; ++i) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(i) / kRings;
        // The sine of a float pi is not exactly 0, so the poles get radius 0 outright and lathe
        // makes one vertex of each.
        rings.emplace_back(i == 0 || i == kRings ? 0.0f : 0.5f * std::sin(a), -0.5f * std::cos(a));
    }
    return lathe(rings);
}

std::shared_ptr<const Mesh> wedge() {
    Builder b;
    // The triangle at z = -0.5 and at z = +0.5: (-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5).
    std::uint32_t v[2][3];
    for (int s = 0; s < 2; ++s) {
        const float z = s == 0 ? -0.5f : 0.5f;
        v[s][0] = b.add({-0.5f, -0.5f, z});
        v[s][1] = b.add({0.5f, -0.5f, z});
        v[s][2] = b.add({-0.5f, 0.5f, z});
    }
    b.triangle(v[0][0], v[0][1], v[0][2], {0, 0, -1});
    b.triangle(v[1][0], v[1][1], v[1][2], {0, 0, 1});
    const Vec3 outs[3] = {{0, -1, 0}, {1, 1, 0}, {-1, 0, 0}};
    for (int e = 0; e < 3; ++e) {
        // Edge e runs from corner e to corner f, with 2 wrapping to 0; outs must keep this edge
        // order: bottom, slope, upright side.
        const int f = (e + 1) % 3;
        b.triangle(v[0][e], v[0][f], v[1][f], outs[e]);
        b.triangle(v[0][e], v[1][f], v[1][e], outs[e]);
    }
    return b.done();
}

}  // namespace

const std::shared_ptr<const Mesh>& primitive_mesh(Primitive primitive) {
    // The first call builds all four, whichever primitive it asks for; the returned references
    // stay valid until the program's statics are destroyed.
    static const std::shared_ptr<const Mesh> cylinder = lathe({{0.5f, -0.5f}, {0.5f, 0.5f}});
    static const std::shared_ptr<const Mesh> ball = sphere();
    static const std::shared_ptr<const Mesh> cone = lathe({{0.5f, -0.5f}, {0.0f, 0.5f}});
    static const std::shared_ptr<const Mesh> prism = wedge();
    switch (primitive) {
        case Primitive::Cylinder:
            return cylinder;
        case Primitive::Sphere:
            return ball;
        case Primitive::Cone:
            return cone;
        case Primitive::Wedge:
            return prism;
        case Primitive::Box:
            break;
    }
    return Mesh::unit_box();
}

}  // namespace engine
