/*
 * Checks small scene components one at a time, each on a bare object in a fresh TestHost. A test
 * sets the component's public fields, then either steps the host or calls the component directly,
 * and reads the result from the engine side: render settings, material, animator state, body force
 * or last blit. The fields have to be set before the first step, because several components do
 * their work in that frame.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/effects/anim_start_random.hpp"
#include "app/effects/camera_transition.hpp"
#include "app/effects/custom_gravity.hpp"
#include "app/effects/scene_settings.hpp"
#include "app/effects/test.hpp"
#include "engine/host/test_host.hpp"
#include "engine/render/screen.hpp"

namespace {

TEST(Env, SetsTheFogColourWhenApplied) {
    engine::TestHost host;
    auto& env = host.world().create_object("Env").add_component<Env>();
    // Shows that the fog does not have the colour yet, so the match after Apply can only come from
    // the call.
    EXPECT_NE(engine::RenderSettings::fog_color(), env.FogColor);
    EXPECT_TRUE(env.call_method("Apply"));
    EXPECT_EQ(engine::RenderSettings::fog_color(), engine::Vec4(1.0f));
}

TEST(WaterTintTest, PaintsTheWaterRustOnItsMeshOnTheFirstFrame) {
    engine::TestHost host;
    engine::GameObject& object = host.world().create_object("Water");
    auto& renderer = object.add_component<engine::MeshRenderer>();
    // The leading :: is needed. Inside a TEST body the plain name Test finds the base class
    // testing::Test first.
    auto& test = object.add_component<::Test>();
    test.water = std::make_shared<engine::Material>("Water");
    host.step();
    const engine::Vec4 rust(195.0f / 255.0f, 86.0f / 255.0f, 34.0f / 255.0f, 1.0f);
    EXPECT_EQ(test.water->color(), rust);
    EXPECT_EQ(renderer.color(), rust);
}

TEST(AnimStartRandom, StartsItsStateAtADrawnPointOfTheCycle) {
    engine::TestHost host;
    engine::GameObject& object = host.world().create_object("Fan");
    auto controller = std::make_shared<engine::AnimatorController>(
        engine::AnimatorController::from_json(nlohmann::json::parse(R"({"name": "Fan",
            "layers": [{"name": "Base", "default_state": "Idle", "states": [
                {"name": "Idle", "length": 1.0, "loop": true},
                {"name": "Spin", "length": 10.0, "loop": true}]}]})")));
    auto& animator = object.add_component<engine::Animator>(controller);
    auto& random = object.add_component<AnimStartRandom>();
    random.Anim = &animator;
    // Spin is not the default state, so finding the animator in it proves that the component
    // started it. Its length of 10 s makes a frame's progress small beside the drawn range.
    random.animName = "Spin";
    random.startTimeRangeMin = 0.4f;
    random.startTimeRangeMax = 0.6f;
    host.step();
    const engine::AnimatorStateInfo state = animator.current_state();
    EXPECT_TRUE(state.is("Spin"));
    EXPECT_GE(state.normalized_time, 0.4);
    // The state may have run for one frame since it was started: 1/60 s of a 10 s state is 1/600
    // of the cycle.
    EXPECT_LE(state.normalized_time, 0.6 + 1.0 / 600.0);
}

TEST(CustomGravity, PullsAtEveryPhysicsStepInPlaceOfTheBodysOwnGravity) {
    engine::TestHost host;
    engine::GameObject& ball = host.world().create_object("Ball");
    auto& body = ball.add_component<engine::Rigidbody>();
    body.set_mass(2.0f);
    auto& gravity = ball.add_component<CustomGravity>();
    gravity.Rigidbody = &body;
    gravity.gravityScale = 0.5f;
    // The first frame is at time 0, before any physics step, so it only switches off the body's
    // own gravity. The next 60 frames then cover exactly one second.
    host.step();
    EXPECT_FALSE(body.use_gravity());
    // 50 steps a second, each adding mass x 0.5 x -9.81 upwards.
    host.step(60);
    // The body keeps the sum of the forces: 50 x 2 x 0.5 x -9.81 = -490.5. One step more or less
    // would shift it by 9.81, far beyond the tolerance.
    EXPECT_NEAR(body.accumulated_force().y, 50.0f * 2.0f * 0.5f * -9.81f, 1e-2f);
    EXPECT_EQ(body.accumulated_force().x, 0.0f);
}

TEST(CameraTransition, RendersTheSecondCameraIntoATextureOfTheScreensSize) {
    engine::TestHost host;
    engine::Screen::set_size(720, 1280);
    engine::World& world = host.world();
    auto& second = world.create_object("Second").add_component<engine::Camera>();
    auto& transition = world.create_object("Main").add_component<CameraTransition>();
    // Its 24 depth bits differ from the 16 expected of the texture made below, so a copy of the
    // source's format would be noticed.
    engine::RenderTexture frame(720, 1280, 24);

    transition.on_render_image(frame, nullptr);
    EXPECT_EQ(transition.renderTexture, nullptr);  // nothing to blend yet

    transition.material = std::make_shared<engine::Material>("Blend");
    transition.SecondCamera = &second;
    transition.on_render_image(frame, nullptr);
    const auto texture = transition.renderTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 720);
    EXPECT_EQ(texture->height(), 1280);
    EXPECT_EQ(texture->depth_bits(), 16);
    EXPECT_EQ(texture->anti_aliasing(), 2);
    EXPECT_EQ(transition.material->texture("_SecondTex"), texture);
    // The same texture has to be both the second camera's target and the blend material's input;
    // otherwise the blend would not show what that camera renders.
    EXPECT_EQ(second.target_texture(), texture);
    EXPECT_EQ(engine::last_blit().pass, 0);
    EXPECT_EQ(engine::last_blit().source, &frame);

    // The colour space picks the blit pass, 0 before this call and 1 in linear space. It is looked
    // up at each image, so a change takes effect without making the texture again.
    engine::set_active_color_space(engine::ColorSpace::Linear);
    transition.on_render_image(frame, nullptr);
    EXPECT_EQ(engine::last_blit().pass, 1);
    EXPECT_EQ(transition.renderTexture, texture);  // made once
}

}  // namespace
