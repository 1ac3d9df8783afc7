/*
 * Sets lights, camera and basket row to known values, captures them into a LevelTheme, disturbs
 * part of the scene and checks that ApplyEnv brings it back. ApplyEnv is handed the camera and the
 * two lights but not the row, so the row is checked through the captured fields alone.
 */
#include "puzzle/level/level_theme.hpp"

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "puzzle/fridge_scene_fixture.hpp"
#include "puzzle/scene/basket.hpp"
#include "puzzle/scene/feedback.hpp"
#include "puzzle/scene/level_manager.hpp"

namespace {

using LevelThemeCapture = FridgeSceneFixture;

// A designer dresses the fridge scene by hand, captures it into a theme, and the theme dresses
// the scene the same way again.
TEST_F(LevelThemeCapture, StoresTheSceneLightsCameraAndRowForApplyEnvToPutBack) {
    engine::World& world = host.world();

    LevelManager& levels = *scene.Levels;
    // The two lights get different colours, so a capture that mixed them up would fail.
    levels.Light->Color = {0.9f, 0.8f, 0.7f, 1.0f};
    levels.Light->transform().set_local_euler_angles({30.0f, 10.0f, 0.0f});
    levels.BoxItemLight->Color = {0.1f, 0.2f, 0.3f, 1.0f};
    scene.Camera->transform().set_local_position({0.0f, 1.0f, -9.0f});
    scene.Camera->transform().set_local_euler_angles({12.0f, 0.0f, 0.0f});
    scene.Row->transform().set_local_position({0.5f, -2.0f, 0.0f});
    scene.Row->transform().set_local_euler_angles({0.0f, 90.0f, 0.0f});

    LevelTheme captured;
    captured.Edit(world);
    captured.EditCam(world);
    captured.SaveBasketRoot(world);
    EXPECT_EQ(captured.LightColor, levels.Light->Color);
    EXPECT_EQ(captured.BoxItemLightColor, levels.BoxItemLight->Color);
    EXPECT_NEAR(glm::length(captured.BasketRootPosition - glm::vec3(0.5f, -2.0f, 0.0f)), 0.0f,
                1e-5f);
    EXPECT_NEAR(captured.BasketRootEuler.y, 90.0f, 1e-3f);

    // Kept as a quaternion before the light is turned away. A dot product of 1 with the restored
    // rotation means the same turn, without comparing Euler angles, which can describe one turn in
    // several ways.
    const glm::quat light_turn = levels.Light->transform().local_rotation();
    levels.Light->Color = glm::vec4(1.0f);
    levels.Light->transform().set_local_euler_angles(glm::vec3(0.0f));
    scene.Camera->transform().set_local_position(glm::vec3(0.0f));
    captured.ApplyEnv(*scene.Camera, *levels.Light, *levels.BoxItemLight);
    EXPECT_EQ(levels.Light->Color, glm::vec4(0.9f, 0.8f, 0.7f, 1.0f));
    EXPECT_NEAR(glm::dot(levels.Light->transform().local_rotation(), light_turn), 1.0f, 1e-5f);
    EXPECT_NEAR(
        glm::length(scene.Camera->transform().local_position() - glm::vec3(0.0f, 1.0f, -9.0f)),
        0.0f, 1e-5f);
}

}  // namespace
