/*
 * Checks how queued pointer events turn into the per-frame state that game code polls. Tests queue
 * presses, drags and releases on the world's PointerInput, step one frame, then read the result
 * through the static Input functions. Finger 0 doubles as mouse button 0, so the same events can
 * show up both as touches and as the mouse.
 */
#include <gtest/gtest.h>

#include "engine/host/fixed_step.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/scene/world.hpp"

namespace engine::input {
namespace {

// The test framework builds a new fixture for each test, so each has its own world, clock and
// pointer queue.
class PointerInputTest : public ::testing::Test {
  protected:
    // One call is one frame, the unit in which down, up and touch phases are measured.
    void step() { world.step(clock.next_delta()); }
    PointerInput& pointer() { return world.system<PointerInput>(); }

    World world;
    FixedStep clock{60};
};

TEST_F(PointerInputTest, ButtonDownAndUpHoldForOneFrame) {
    step();
    pointer().press({10, 20});
    // Queued: nothing changes until the next frame's pointer step.
    EXPECT_FALSE(Input::get_mouse_button_down(0));
    step();
    EXPECT_TRUE(Input::get_mouse_button_down(0));
    EXPECT_TRUE(Input::get_mouse_button(0));
    EXPECT_FALSE(Input::get_mouse_button_up(0));
    EXPECT_FALSE(Input::get_mouse_button_down(1));
    EXPECT_EQ(Input::mouse_position(), Vec2(10, 20));
    // With no new event the down edge is gone after one frame, while the button still counts as
    // held.
    step();
    EXPECT_FALSE(Input::get_mouse_button_down(0));
    EXPECT_TRUE(Input::get_mouse_button(0));

    pointer().release({30, 40});
    step();
    EXPECT_TRUE(Input::get_mouse_button_up(0));
    EXPECT_FALSE(Input::get_mouse_button(0));
    // A release carries a position too, and the mouse moves there without a drag.
    EXPECT_EQ(Input::mouse_position(), Vec2(30, 40));
    step();
    EXPECT_FALSE(Input::get_mouse_button_up(0));

    // Pressed and released between two frames: down and up in the same one, never held.
    pointer().press({5, 5});
    pointer().release({5, 5});
    step();
    EXPECT_TRUE(Input::get_mouse_button_down(0));
    EXPECT_TRUE(Input::get_mouse_button_up(0));
    EXPECT_FALSE(Input::get_mouse_button(0));
}

TEST_F(PointerInputTest, TouchesHaveTheirPhases) {
    pointer().press({100, 100}, 0);
    step();
    // Queued in the same gap as the drag, yet each finger keeps its own phase: finger 0 went from
    // x 100 to 110, a delta of 10, while finger 1 has just begun and has no earlier position to
    // differ from.
    pointer().press({500, 500}, 1);
    pointer().drag({110, 100}, 0);
    step();
    ASSERT_EQ(Input::touch_count(), 2);
    EXPECT_EQ(Input::get_touch(0).finger_id, 0);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::get_touch(0).delta_position, Vec2(10, 0));
    EXPECT_EQ(Input::get_touch(1).finger_id, 1);
    EXPECT_EQ(Input::get_touch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::get_touch(1).delta_position, Vec2(0, 0));

    pointer().release({110, 100}, 0);
    step();
    // An ended touch is still listed in the frame in which it ends, so that its Ended phase can be
    // read.
    ASSERT_EQ(Input::touch_count(), 2);
    EXPECT_EQ(Input::get_touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::get_touch(1).phase, TouchPhase::Stationary);
    step();
    ASSERT_EQ(Input::touch_count(), 1);
    // Index and finger id are different things: once finger 0 has left the list, finger 1 moves
    // down to index 0.
    EXPECT_EQ(Input::get_touch(0).finger_id, 1);
    // An index past the end gives a touch with finger id -1 rather than failing.
    EXPECT_EQ(Input::get_touch(5).finger_id, -1);
    // Finger 1 is not the mouse.
    EXPECT_FALSE(Input::get_mouse_button(0));
}

TEST_F(PointerInputTest, ReleaseAllEndsEveryPointerHeld) {
    pointer().press({1, 1}, 0);
    pointer().press({2, 2}, 1);
    step();
    pointer().drag({3, 3}, 1);
    pointer().release_all();
    step();
    EXPECT_EQ(Input::touch_count(), 2);
    EXPECT_EQ(Input::get_touch(1).phase, TouchPhase::Ended);
    // The drag queued just before release_all still counts, so the touch ends at (3, 3), not where
    // it was pressed.
    EXPECT_EQ(Input::get_touch(1).position, Vec2(3, 3));
    EXPECT_TRUE(Input::get_mouse_button_up(0));
    step();
    EXPECT_EQ(Input::touch_count(), 0);
}

}  // namespace
}  // namespace engine::input
