/*
 * Builds the display model of a trophy under a given parent, after emptying that parent. The model
 * object carries the caller's placement, while a child mesh carries the size of the item, so the
 * two scales stay apart.
 */
#include "ui/trophy_model.hpp"

#include <vector>

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"
#include "meta/gashapon/gashapon_reward_asset.hpp"
#include "puzzle/looks/fridge_looks.hpp"

namespace {

// The size of one cell of an item kind in a trophy model, before the trophy's own scale.
constexpr float kCellSize = 0.5f;

}  // namespace

void ClearChildren(engine::Transform& parent) {
    // A copy of the list, because detaching a child changes the parent's own list during the loop.
    const std::vector<engine::Transform*> children = parent.children();
    for (engine::Transform* child : children) {
        // Detached before the destroy request, so the parent is empty for whatever is added next.
        child->set_parent(nullptr, false);
        engine::World::current().destroy(child->game_object());
    }
}

engine::GameObject& CreateTrophyModel(engine::Transform& parent,
                                      const GashaponTrophyRewardData& data,
                                      const glm::vec3& position, const glm::vec3& euler,
                                      float scale) {
    ClearChildren(parent);
    engine::World& world = engine::World::current();
    // `data.BasketObject` must be set; it is dereferenced unchecked.
    const BasketObjectData& kind = *data.BasketObject;
    engine::GameObject& model = world.create_object(kind.Name, &parent);
    model.transform().set_local_position(position);
    model.transform().set_local_euler_angles(euler);
    model.transform().set_local_scale(engine::Vec3(scale));
    // The item's Z size becomes the height. Sizes X 2, Y 3, Z 4 give (1.0, 2.0, 1.5).
    const engine::Vec3 size(static_cast<float>(kind.ItemSize.XSize()) * kCellSize,
                            static_cast<float>(kind.ItemSize.ZSize()) * kCellSize,
                            static_cast<float>(kind.ItemSize.YSize()) * kCellSize);
    engine::GameObject& mesh = world.create_object("Mesh", &model.transform());
    // Raised by half its height, 1.0 for a height of 2.0, so that the bottom rests on the model's
    // origin.
    mesh.transform().set_local_position({0.0f, size.y / 2.0f, 0.0f});
    mesh.transform().set_local_scale(size);
    mesh.add_component<engine::MeshRenderer>(kind.Color);
    DressItemModel(model, kind.Model, size, kind.Color);
    // Comes last, so that the mesh and whatever the dressing adds below the model get the layer
    // too.
    model.set_layer_recursively(kTrophyLayer);
    return model;
}
