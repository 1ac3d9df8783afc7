/*
 * Checks two components that copy a pose in each frame. One places its object at an offset in the
 * target's own space, with an added rotation, but only while following is switched on; the other
 * turns its object the way the main camera looks. Each change is followed by a host step, because
 * the pose is updated by the frame and not by the setter.
 */
#include "ui/widgets/transform_follow.hpp"

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace {

// Turning through angles leaves small rounding errors, so the tests compare within a
// ten-thousandth and not exactly.
bool Near(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(a - b) < 1e-4f;
}

TEST(TransformBind, FollowsAPointOfItsTargetOnlyWhileSetTo) {
    engine::TestHost host;
    engine::World& world = host.world();
    engine::GameObject& target = world.create_object("Basket");
    target.transform().set_position({1.0f, 0.0f, 0.0f});
    target.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    engine::GameObject& label = world.create_object("Label");
    auto& bind = label.add_component<TransformBind>();
    bind.Target = &target.transform();
    bind.Offset = {0.0f, 0.0f, 2.0f};
    bind.Rotate = {10.0f, 0.0f, 0.0f};
    host.step();
    // Following is off until asked for: with target and offset already set, the label still lies
    // at the origin.
    EXPECT_EQ(label.transform().position(), engine::Vec3(0.0f));

    bind.SetFollow(true);
    host.step();
    // Turned a quarter about y, the local point 2 ahead lies 2 along world x.
    EXPECT_TRUE(Near(label.transform().position(), {3.0f, 0.0f, 0.0f}));
    // The extra rotation is added to the target's: (0, 90, 0) and (10, 0, 0) give (10, 90, 0).
    EXPECT_TRUE(Near(label.transform().euler_angles(), {10.0f, 90.0f, 0.0f}));

    bind.SetFollow(false);
    target.transform().set_position({5.0f, 0.0f, 0.0f});
    host.step();
    // The label keeps its last place, 1 + 2 = 3 along x, and neither follows the target to 5 nor
    // falls back to the origin.
    EXPECT_TRUE(Near(label.transform().position(), {3.0f, 0.0f, 0.0f}));
}

TEST(AlignToView, FacesTheWayTheMainCameraLooksAndKeepsIt) {
    engine::TestHost host;
    engine::World& world = host.world();
    engine::GameObject& eye = world.create_object("Main Camera");
    eye.add_component<engine::Camera>().set_main(true);
    eye.transform().set_euler_angles({30.0f, 20.0f, 0.0f});
    auto& align = world.create_object("Sign").add_component<AlignToView>();
    host.step();
    // No camera was assigned, so the component has found the main one itself.
    EXPECT_EQ(align.AlignToCamera.get(), eye.get_component<engine::Camera>());
    EXPECT_TRUE(Near(align.transform().euler_angles(), {30.0f, 20.0f, 0.0f}));
    // A second turn shows that the direction is taken again in a later frame and not just once at
    // the start.
    eye.transform().set_euler_angles({0.0f, 45.0f, 0.0f});
    host.step();
    EXPECT_TRUE(Near(align.transform().euler_angles(), {0.0f, 45.0f, 0.0f}));
}

}  // namespace
