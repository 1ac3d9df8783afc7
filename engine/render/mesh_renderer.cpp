#include "engine/render/mesh_renderer.hpp"

#include "engine/scene/game_object.hpp"

namespace engine {

const std::shared_ptr<const Mesh>& Mesh::unit_box() {
    static const std::shared_ptr<const Mesh> box = [] {
        auto mesh = std::make_shared<Mesh>();
        // Corner i has x = bit 0, y = bit 1, z = bit 2 (0 is -0.5, 1 is +0.5).
        for (int i = 0; i < 8; ++i) {
            mesh->vertices.emplace_back((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                        (i & 4) ? 0.5f : -0.5f);
        }
        // Each face as a quad a, b, c, d, clockwise seen from outside.
        const std::uint32_t faces[6][4] = {
            {0, 2, 3, 1},  // -z (front, facing a camera that looks along +z)
            {5, 7, 6, 4},  // +z
            {4, 6, 2, 0},  // -x
            {1, 3, 7, 5},  // +x
            {2, 6, 7, 3},  // +y
            {4, 0, 1, 5},  // -y
        };
        for (const auto& f : faces) {
            mesh->triangles.insert(mesh->triangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
        }
        mesh->closed = true;
        return std::shared_ptr<const Mesh>(std::move(mesh));
    }();
    return box;
}

int MeshRenderer::layer() const {
    return game_object().layer();
}

}  // namespace engine
