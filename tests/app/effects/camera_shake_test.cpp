#include "app/effects/camera_shake.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/render/camera.hpp"

namespace {

// A camera pitched down 30 degrees with a shake of 10 degrees for 1 s, and its flash.
class CameraShakeTest : public ::testing::Test {
  protected:
    CameraShakeTest() {
        engine::World& world = host.world();
        engine::GameObject& camera = world.create_object("Camera");
        camera.add_component<engine::Camera>();
        camera.transform().set_local_euler_angles({30.0f, 0.0f, 0.0f});
        flash = &world.create_object("Flash", &camera.transform())
                     .add_component<engine::SpriteRenderer>();
        flash->set_enabled(false);
        shake = &camera.add_component<CameraShake>();
        shake->Flash = flash;
        shake->shakeAmount = 10.0f;
        shake->shakeDuration = 1.0f;
        // The first frame notes the defaults and the pitch; shakes start after a frame of
        // 1/60 s, which their first step (at once) counts.
        host.step(2);
    }

    int FramesUntilEnd(int max_frames = 600) {
        int frames = 0;
        while (shake->isRunning && frames < max_frames) {
            host.step();
            ++frames;
        }
        return frames;
    }

    engine::TestHost host;
    engine::SpriteRenderer* flash = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, FlashesFadesAndDecaysAtFiveAndAHalfPerSecond) {
    ASSERT_EQ(shake->defaultShake, 10.0f);
    ASSERT_EQ(shake->defaultDuration, 1.0f);
    shake->ShakeIt();
    EXPECT_TRUE(shake->isRunning);
    EXPECT_TRUE(flash->enabled());
    EXPECT_EQ(flash->color().a, 1.0f);

    host.step(18);  // 0.3 s: the flash is half way through its fade
    EXPECT_TRUE(flash->enabled());
    EXPECT_GT(flash->color().a, 0.5f);
    EXPECT_LT(flash->color().a, 1.0f);
    // Each frame keeps 1 - 5.5/60 of the remaining duration; the amount follows its share.
    const float expected_duration = std::pow(1.0f - 5.5f / 60.0f, 19.0f);
    EXPECT_NEAR(shake->shakeDuration, expected_duration, 1e-4f);
    EXPECT_NEAR(shake->shakeAmount, 10.0f * std::pow(1.0f - 5.5f / 60.0f, 18.0f), 1e-3f);
    const engine::Vec3 angles = host.world().find("Camera")->transform().local_euler_angles();
    EXPECT_NEAR(angles.x, 30.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);

    host.step(18);  // 0.6 s: the fade has ended and hidden the flash
    EXPECT_FALSE(flash->enabled());
    EXPECT_NEAR(flash->color().a, 0.5f, 1e-5f);

    // 1 s shrinks below 0.01 after 48 frames in all.
    EXPECT_EQ(FramesUntilEnd(), 48 - 36);
    EXPECT_FALSE(shake->isRunning);
    EXPECT_LE(shake->shakeDuration, 0.01f);
}

TEST_F(CameraShakeTest, ShakeItDuringAShakeStartsAfreshWithoutASecondFlash) {
    shake->ShakeIt();
    host.step(18);
    const float faded_alpha = flash->color().a;
    shake->ShakeIt();
    EXPECT_EQ(shake->startAmount, 10.0f);
    EXPECT_EQ(shake->startDuration, 1.0f);
    host.step();
    EXPECT_LT(flash->color().a, faded_alpha);  // the fade went on, from where it was
    EXPECT_NEAR(shake->shakeDuration, 1.0f - 5.5f / 60.0f, 1e-4f);
    // The running routine takes the new values at its next step, a frame later than a new
    // shake's first step, which runs at once.
    EXPECT_EQ(FramesUntilEnd(), 48);
}

TEST_F(CameraShakeTest, AShakeOfNoDurationEndsAtOnceAndHidesTheFlash) {
    shake->shakeDuration = 0.01f;
    shake->ShakeCamera();
    EXPECT_FALSE(shake->isRunning);
    EXPECT_FALSE(flash->enabled());
}

TEST_F(CameraShakeTest, AddedAmountsCarryARunningShakeOn) {
    shake->ShakeIt();
    host.step(10);
    const float before = shake->shakeDuration;
    shake->ShakeCamera(5.0f, 0.5f);
    EXPECT_FLOAT_EQ(shake->startDuration, before + 0.5f);
    EXPECT_TRUE(shake->isRunning);
    EXPECT_GT(FramesUntilEnd(), 38);
}

TEST_F(CameraShakeTest, ACameraDisabledMidShakeCanShakeAgain) {
    engine::GameObject& camera = *host.world().find("Camera");
    shake->ShakeIt();
    host.step(5);
    camera.set_active(false);
    host.step();
    EXPECT_FALSE(shake->isRunning);
    camera.set_active(true);
    shake->ShakeIt();
    EXPECT_TRUE(shake->isRunning);
    EXPECT_TRUE(flash->enabled());
}

TEST(CameraShake, ADebugShakeKeepsTheCameraPitchFromItsFirstStep) {
    engine::TestHost host;
    engine::GameObject& camera = host.world().create_object("Camera");
    camera.transform().set_local_euler_angles({45.0f, 0.0f, 0.0f});
    auto& shake = camera.add_component<CameraShake>();
    shake.debugMode = true;
    shake.shakeAmount = 4.0f;
    shake.shakeDuration = 0.5f;
    host.step();
    EXPECT_TRUE(shake.isRunning);
    EXPECT_NEAR(camera.transform().local_euler_angles().x, 45.0f, 1e-3f);
    EXPECT_EQ(shake.defaultShake, 4.0f);
}

}  // namespace
