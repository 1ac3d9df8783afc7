/*
 * Builds a line and a strip of quads once, then reshapes both at each physics step. m_heights is
 * the shared state: fixed_update rewrites it, and DrawLine and WriteQuads both read it through
 * Point, so the line and the top edge of the strip coincide. The heights must be updated before
 * either is drawn.
 */
#include "app/effects/mywater.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

void mywater::awake() {
    // The surface is drawn by a line renderer on the same object.
    if (get_component<engine::LineRenderer>() == nullptr) {
        game_object().add_component<engine::LineRenderer>();
    }
    world().system<engine::PhysicsSteps>().add(*this);
}

void mywater::start() {
    // A negative count becomes 0, as its conversion to size_t below would ask for a huge array.
    const int points = linenumber > 0 ? linenumber : 0;
    m_heights.assign(static_cast<std::size_t>(points), 0.0f);
    auto& line = *get_component<engine::LineRenderer>();
    line.set_position_count(points);
    line.set_start_width(linewidth);
    line.set_end_width(linewidth);
    DrawLine();

    if (materials.size() <= kQuadMaterial) {
        engine::log::warning("mywater on \"" + game_object().name() +
                             "\": fewer than six materials; the quads are drawn in its colour");
    }
    const engine::Vec4 tint(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    const engine::Vec4 base =
        materials.size() > kQuadMaterial && materials[kQuadMaterial] != nullptr
            ? materials[kQuadMaterial]->color()
            : engine::Vec4(1.0f);
    // One quad per gap: 4 points give 3 quads, and 0 or 1 point gives none.
    for (int i = 0; i + 1 < points; ++i) {
        engine::GameObject& quad = world().create_object("WaterQuad", &transform());
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices.assign(4, engine::Vec3(0.0f));
        // Two triangles sharing the diagonal 0-3, in the vertex order WriteQuads fills: surface
        // left, surface right, floor left, floor right.
        mesh->triangles = {0, 1, 3, 3, 2, 0};
        auto& renderer = quad.add_component<engine::MeshRenderer>(base * tint);
        renderer.set_mesh(mesh);
        // Both lists grow together, so index i in each is the gap between points i and i + 1.
        m_meshes.push_back(std::move(mesh));
        m_quads.emplace_back(&renderer);
    }
    m_built = true;
    WriteQuads();
}

engine::Vec3 mywater::Point(int i) const {
    // Offsets are added in world axes, so the object's rotation and scale do not affect the wave.
    // The index is not checked and must be below the number of heights.
    return transform().position() +
           engine::Vec3(eachlinelength * static_cast<float>(i), m_heights[i], 0.0f);
}

void mywater::fixed_update() {
    // Steps are registered for in awake, so one may arrive before start has built the quads.
    if (!m_built) {
        return;
    }
    const float time = world().system<engine::PhysicsSteps>().step_seconds();
    for (std::size_t i = 0; i < m_heights.size(); ++i) {
        m_heights[i] = A * std::sin(phaseStep * static_cast<float>(i) - time * speed);
    }
    DrawLine();
    WriteQuads();
}

void mywater::DrawLine() {
    auto* line = get_component<engine::LineRenderer>();
    if (line == nullptr) {
        return;
    }
    for (int i = 0; i < static_cast<int>(m_heights.size()); ++i) {
        line->set_position(i, Point(i));
    }
}

void mywater::WriteQuads() {
    const float floor_y = transform().position().y - bottom;
    for (std::size_t i = 0; i < m_meshes.size(); ++i) {
        engine::MeshRenderer* renderer = m_quads[i].get();
        if (renderer == nullptr) {
            // A destroyed quad is skipped but keeps its place, so the later indices still match
            // their gaps.
            continue;
        }
        const engine::Transform& quad = renderer->transform();
        const engine::Vec3 left = Point(static_cast<int>(i));
        const engine::Vec3 right = Point(static_cast<int>(i) + 1);
        auto& v = m_meshes[i]->vertices;
        // Points are in world space while mesh vertices are local to the quad, hence the
        // conversion.
        v[0] = quad.inverse_transform_point(left);
        v[1] = quad.inverse_transform_point(right);
        v[2] = quad.inverse_transform_point({left.x, floor_y, left.z});
        v[3] = quad.inverse_transform_point({right.x, floor_y, right.z});
    }
}
