/*
 * Checks that a camera with this component becomes the world camera of the canvas under the screen
 * manager. The link is made during the first frame and not when the component is added, and where
 * there is no manager the component does nothing.
 */
#include "ui/widgets/ui_camera.hpp"

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "ui/ui_manager.hpp"

namespace {

TEST(UICamera, BecomesTheCameraOfTheScreenManagersCanvas) {
    engine::TestHost host;
    engine::World& world = host.world();
    engine::GameObject& root = world.create_object("UIManager");
    root.add_component<UIManager>();
    // The canvas is a child of the manager's object, which is how it can be reached from there.
    engine::GameObject& canvas_object =
        world.create_object_with<engine::ui::RectTransform>("Canvas", &root.transform());
    auto& canvas = canvas_object.add_component<engine::ui::Canvas>();
    // In this mode a canvas is drawn through a camera, so it needs one assigned.
    canvas.set_render_mode(engine::ui::RenderMode::ScreenSpaceCamera);
    engine::GameObject& eye = world.create_object("UICamera");
    auto& camera = eye.add_component<engine::Camera>();
    eye.add_component<UICamera>();
    EXPECT_EQ(canvas.world_camera(), nullptr);
    host.step();
    EXPECT_EQ(canvas.world_camera(), &camera);
}

TEST(UICamera, WithoutAScreenManagerDoesNothing) {
    engine::TestHost host;
    engine::GameObject& eye = host.world().create_object("UICamera");
    eye.add_component<engine::Camera>();
    eye.add_component<UICamera>();
    host.step();
    // Getting through the step without a crash is the whole check.
    SUCCEED();
}

}  // namespace
