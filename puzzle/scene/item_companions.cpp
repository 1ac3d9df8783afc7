/*
 * Puts the helper nodes of an item template into a known state: which input collider is live, how
 * large the pick box is and how the model sits. The two free functions write whole poses instead
 * of adjusting the old ones, so a second run with the same theme changes nothing. Unset colliders
 * and missing nodes are passed over.
 */
#include "puzzle/scene/item_companions.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/transform.hpp"
#include "puzzle/level/level_theme.hpp"
#include "puzzle/scene/item_controller.hpp"

namespace {

void ResetLocalPose(engine::Transform& node) {
    node.set_local_position(engine::Vec3(0.0f));
    node.set_local_rotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    node.set_local_scale(engine::Vec3(1.0f));
}

}  // namespace

void ColliderController::on_enable() {
    ObjectGridDataContainer = get_component<ItemController>();
    if (newInputCollider) {
        newInputCollider->set_active(false);
    }
    if (oldInputCollider) {
        oldInputCollider->set_active(true);
    }
}

void ColliderController::visit_refs(engine::RefVisitor& visitor) {
    visitor(ObjectGridDataContainer);
    visitor(newInputCollider);
    visitor(oldInputCollider);
}

void ResetBoxCollider(ItemController& item, const LevelTheme& theme) {
    engine::BoxCollider* box = item.BoxCollider.get();
    if (box == nullptr) {
        return;
    }
    // With a ZSize of 3 the one-cell box spans 0 to yGridSize in its node and 0 to 3 * yGridSize
    // in the item, so scaling never lifts it off its base.
    box->set_size(theme.GridSize());
    box->set_center({0.0f, theme.yGridSize / 2.0f, 0.0f});
    engine::Transform& node = box->transform();
    node.set_local_scale({static_cast<float>(item.ItemSize.XSize()),
                          static_cast<float>(item.ItemSize.ZSize()),
                          static_cast<float>(item.ItemSize.YSize())});
    node.set_local_position(engine::Vec3(0.0f));
    node.set_local_rotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void EditModelSize(ItemController& item, const LevelTheme& theme) {
    engine::Transform* model = item.transform().find("Model");
    if (model == nullptr) {
        return;
    }
    ResetLocalPose(*model);
    if (model->child_count() > 0) {
        engine::Transform& inner = *model->child(0);
        ResetLocalPose(inner);
        // Has to follow the reset, which puts the scale back to 1.
        inner.set_local_scale(engine::Vec3(theme.ModelScale));
    }
}
