/*
 * Drives an object across the edge of the camera's viewport and records the "in" and "out" events
 * it raises as frames are stepped. The fixture places the object in viewport coordinates, while
 * the component under test watches it from the same object. A main camera has to be added before
 * MoveTo, which dereferences the camera pointer.
 */
#include "framework/components/object_on_screen_border_event.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/render/camera.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BorderEventTest : public ::testing::Test {
  protected:
    void AddMainCamera() {
        camera = &world.create_object("Camera").add_component<engine::Camera>();
        camera->set_main(true);
    }
    // Puts the watched object at a viewport point, 10 units ahead of the camera.
    void MoveTo(float x, float y) {
        watched.transform().set_position(camera->viewport_to_world_point({x, y, 10.0f}));
    }
    ObjectOnScreenBorderEvent& Watch() {
        auto& border = watched.add_component<ObjectOnScreenBorderEvent>();
        border.BorderMargin = 0.1f;
        border.onInBorder.add_listener([this] { heard.push_back("in"); });
        border.onOutBorder.add_listener([this] { heard.push_back("out"); });
        return border;
    }

    // Declaration order matters: world comes from host and watched from world, so each must be
    // initialised before the next.
    engine::TestHost host;
    engine::World& world = host.world();
    engine::Camera* camera = nullptr;
    engine::GameObject& watched = world.create_object("Watched");
    std::vector<std::string> heard;
};

TEST_F(BorderEventTest, AnnouncesTheStartingSideThenEachCrossing) {
    AddMainCamera();
    MoveTo(0.05f, 0.5f);
    auto& border = Watch();
    host.step();
    EXPECT_THAT(heard, ElementsAre("out"));

    // Exactly on the margin counts as inside.
    MoveTo(0.1f, 0.5f);
    // Taking the margin from the projected position makes the two values equal despite rounding in
    // the viewport round trip.
    border.BorderMargin = camera->world_to_viewport_point(watched.transform().position()).x;
    host.step(3);
    EXPECT_TRUE(border.IsInBorder());
    // With a margin near 0.1 the upper limit is about 0.9, so y = 0.95 is outside. The extra
    // frames spent on either side add no entries.
    MoveTo(0.5f, 0.95f);
    host.step(2);
    MoveTo(0.5f, 0.5f);
    host.step();
    EXPECT_THAT(heard, ElementsAre("out", "in", "out", "in"));
}

TEST_F(BorderEventTest, AnObjectStartingInsideHearsInTwiceOnItsFirstFrame) {
    AddMainCamera();
    MoveTo(0.5f, 0.5f);
    Watch();
    host.step(3);
    EXPECT_THAT(heard, ElementsAre("in", "in"));
}

TEST_F(BorderEventTest, WaitsForAMainCameraBeforeItsFirstAnnouncement) {
    Watch();
    host.step(3);
    EXPECT_THAT(heard, IsEmpty());

    AddMainCamera();
    MoveTo(0.5f, 0.5f);
    // A single step yields both entries, which places them in the same frame.
    host.step();
    EXPECT_THAT(heard, ElementsAre("in", "in"));
}

}  // namespace
