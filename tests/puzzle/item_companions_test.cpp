/*
 * Checks two steps in setting up an item: that enabling ColliderController swaps its input
 * colliders, and that ResetBoxCollider and EditModelSize fit the pick box and the model to the
 * item's cells and the theme.
 */
#include "puzzle/scene/item_companions.hpp"

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "puzzle/level/level_theme.hpp"
#include "puzzle/scene/item_controller.hpp"

namespace {

class ItemTemplateTest : public ::testing::Test {
  protected:
    // Members are initialised in declaration order, so host comes before root and root before
    // item.
    ItemTemplateTest()
        : root(host.world().create_object("Milk")), item(root.add_component<ItemController>()) {}

    engine::TestHost host;
    engine::GameObject& root;
    ItemController& item;
};

TEST_F(ItemTemplateTest, EnablingSwitchesTheInputCollidersOfTheItem) {
    engine::GameObject& fresh = host.world().create_object("New", &root.transform());
    engine::GameObject& old = host.world().create_object("Old", &root.transform());
    old.set_active(false);
    // Switched off while the component is added and wired, so that it is enabled only after both
    // references are set.
    root.set_active(false);
    auto& colliders = root.add_component<ColliderController>();
    colliders.newInputCollider = &fresh;
    colliders.oldInputCollider = &old;
    root.set_active(true);
    EXPECT_EQ(colliders.ObjectGridDataContainer.get(), &item);
    EXPECT_FALSE(fresh.active_self());
    EXPECT_TRUE(old.active_self());
}

TEST_F(ItemTemplateTest, AuthoringFitsThePickBoxToTheCellsAndTheModelToTheTheme) {
    LevelTheme theme;
    theme.ModelScale = 0.5f;
    item.ItemSize = ItemSizeData(2, 1, 3);
    engine::GameObject& pick = host.world().create_object("Pick", &root.transform());
    pick.transform().set_local_position({1.0f, 1.0f, 1.0f});
    item.BoxCollider = &pick.add_component<engine::BoxCollider>();
    engine::GameObject& model = host.world().create_object("Model", &root.transform());
    engine::GameObject& mesh = host.world().create_object("Mesh", &model.transform());
    model.transform().set_local_position({0.0f, 2.0f, 0.0f});
    mesh.transform().set_local_euler_angles({0.0f, 45.0f, 0.0f});

    ResetBoxCollider(item, theme);
    EditModelSize(item, theme);

    EXPECT_EQ(item.BoxCollider->size(), glm::vec3(0.33f, 0.5f, 0.33f));
    // Half the height of 0.5, so the box rests on its origin.
    EXPECT_EQ(item.BoxCollider->center(), glm::vec3(0.0f, 0.25f, 0.0f));
    // The cells go into the object's scale, not into the box size, with the last two axes swapped:
    // 2x1x3 cells give a scale of (2, 3, 1).
    EXPECT_EQ(pick.transform().local_scale(), glm::vec3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(pick.transform().local_position(), glm::vec3(0.0f));
    EXPECT_EQ(model.transform().local_position(), glm::vec3(0.0f));
    EXPECT_EQ(mesh.transform().local_scale(), glm::vec3(0.5f));
    EXPECT_NEAR(mesh.transform().local_euler_angles().y, 0.0f, 1e-4f);
}

}  // namespace
