#include "engine/physics/physics_steps.hpp"

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace engine {
namespace {

class Stepper : public ComponentBase<Stepper>, public IPhysicsStep {
  public:
    void awake() override { world().system<PhysicsSteps>().add(*this); }
    void fixed_update() override {
        ++steps;
        updates_at_step = updates;
    }
    void update() override { ++updates; }

    int steps = 0;
    int updates = 0;
    int updates_at_step = -1;
};

TEST(PhysicsSteps, FiftyStepsASecondOfGameTimeBeforeTheFramesUpdates) {
    TestHost host;
    auto& stepper = host.world().create_object("Body").add_component<Stepper>();
    host.step(3);  // the frame at 2/60 s runs the step due at 0.02 s, before its update
    EXPECT_EQ(stepper.steps, 1);
    EXPECT_EQ(stepper.updates_at_step, 2);
    host.step(58);  // 61 frames: 1 s of game time
    EXPECT_EQ(stepper.steps, 50);

    host.world().set_time_scale(0.0);
    host.step(30);
    EXPECT_EQ(stepper.steps, 50);
    host.world().set_time_scale(2.0);
    host.step(30);  // 1 s of game time more
    EXPECT_EQ(stepper.steps, 100);

    stepper.set_enabled(false);
    host.step(30);
    EXPECT_EQ(stepper.steps, 100);
}

}  // namespace
}  // namespace engine
