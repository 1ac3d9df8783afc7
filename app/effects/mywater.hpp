#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/physics_steps.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture2d.hpp"
#include "engine/scene/component.hpp"

// A rolling water surface: `linenumber` points `eachlinelength` apart along x from the object,
// whose heights follow a sine wave moving with time, drawn as a line along the surface and as
// a strip of quads from the surface down to `bottom` below the object.
class mywater : public engine::ComponentBase<mywater>, public engine::IPhysicsStep {
  public:
    // The quads use the sixth (index 5), tinted with `color`.
    std::vector<std::shared_ptr<engine::Material>> materials;
    // Wave amplitude, the phase step from one point to the next, and the wave's speed.
    float A = 0.0f;
    float phaseStep = 0.0f;
    float speed = 0.0f;
    float linewidth = 0.1f;
    int linenumber = 0;
    float eachlinelength = 1.0f;
    float bottom = 1.0f;
    engine::Color32 color{255, 255, 255, 255};

    // The index of the material the quads use.
    static constexpr std::size_t kQuadMaterial = 5;

    // Heights of the points, and the quads between them (one child object per gap).
    const std::vector<float>& Heights() const { return m_heights; }
    const std::vector<engine::Ref<engine::MeshRenderer>>& Quads() const { return m_quads; }
    // Point i in world space.
    engine::Vec3 Point(int i) const;

    void awake() override;
    void start() override;
    void fixed_update() override;

  private:
    void DrawLine();
    void WriteQuads();

    std::vector<float> m_heights;
    std::vector<engine::Ref<engine::MeshRenderer>> m_quads;
    std::vector<std::shared_ptr<engine::Mesh>> m_meshes;
    bool m_built = false;
};
