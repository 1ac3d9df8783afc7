/*
 * Tests swipe recognition at two levels. SwipeTracker is fed presses and releases with explicit
 * times, which pins its limits to the pixel and the microsecond. SwipeDetector is driven through
 * the world's pointer input, so there the duration comes from the number of frames stepped between
 * press and release.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

// The limits are inclusive: 50 px and half a second still count, while 49 px or one microsecond
// more do not. The axis with the larger movement gives the direction, so (200, 20) is Right, and y
// grows upwards.
TEST(UiSwipeTracker, SwipesNeedDistanceAndSpeed) {
    struct Case {
        const char* name;
        Vec2 from;
        Vec2 to;
        Micros duration;
        std::optional<SwipeDirection> expected;
    };
    const Micros half = seconds_to_micros(0.5);
    const Case cases[] = {
        {"right", {100, 100}, {300, 120}, 100'000, SwipeDirection::Right},
        {"left", {300, 100}, {100, 60}, 100'000, SwipeDirection::Left},
        {"up is towards the top of the screen",
         {100, 100},
         {110, 400},
         100'000,
         SwipeDirection::Up},
        {"down", {100, 400}, {90, 100}, 100'000, SwipeDirection::Down},
        {"exactly the minimum distance", {0, 0}, {50, 0}, 100'000, SwipeDirection::Right},
        {"too short", {0, 0}, {49, 0}, 100'000, std::nullopt},
        {"exactly the maximum time", {0, 0}, {200, 0}, half, SwipeDirection::Right},
        {"too slow", {0, 0}, {200, 0}, half + 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwipeTracker tracker;
        // The press is at one second rather than zero, so a tracker that took the release time
        // itself for the duration would fail.
        tracker.press(0, c.from, 1'000'000);
        const auto swipe = tracker.release(0, c.to, 1'000'000 + c.duration);
        // Must be an ASSERT: it makes sure that expected holds a value before the block below
        // dereferences it.
        ASSERT_EQ(swipe.has_value(), c.expected.has_value());
        if (swipe) {
            EXPECT_EQ(swipe->direction, *c.expected);
            EXPECT_EQ(swipe->duration, c.duration);
            EXPECT_EQ(swipe->start, c.from);
        }
    }
}

TEST(UiSwipeTracker, PointersAreTrackedApart) {
    SwipeTracker tracker;
    tracker.press(0, {0, 0}, 0);
    tracker.press(1, {500, 500}, 0);
    // Releasing a pointer that was never pressed gives no swipe and leaves the two open presses as
    // they were.
    EXPECT_FALSE(tracker.release(2, {0, 0}, 10));
    const auto second = tracker.release(1, {500, 100}, 10);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->direction, SwipeDirection::Down);
    EXPECT_EQ(second->pointer_id, 1);
    const auto first = tracker.release(0, {-100, 0}, 10);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->direction, SwipeDirection::Left);
}

using UiSwipeDetector = UiFixture;

TEST_F(UiSwipeDetector, ReportsSwipesFromThePointer) {
    auto& detector = world.create_object("Board").add_component<SwipeDetector>();
    std::vector<SwipeDirection> swipes;
    detector.swiped.connect([&](const Swipe& s) { swipes.push_back(s.direction); });
    step();

    // 10 frames (about 0.17 s) from press to release.
    input().press({500, 500});
    step();
    input().drag({600, 500});
    step(9);
    // The direction is taken from the press to the release, (200, 20) in all; the drag on the way
    // reports nothing by itself.
    input().release({700, 520});
    step();
    EXPECT_EQ(swipes, std::vector<SwipeDirection>{SwipeDirection::Right});

    // 40 frames is too slow.
    input().press({500, 500});
    // 40 frames at 60 Hz are about 0.67 s, past the half second limit.
    step(40);
    input().release({500, 900});
    step();
    EXPECT_EQ(swipes.size(), 1u);

    // Starting over a button does not count when the detector ignores the UI.
    Canvas& canvas = make_canvas();
    make_button("Button", *canvas.rect_transform(), {0, 0, 200, 200});
    detector.set_ignore_over_ui(true);
    // (100, 100) lies inside the button's 0..200 square. The movement is long and fast enough for
    // Up, so only the start over the UI rules it out.
    input().press({100, 100});
    step();
    input().release({100, 600});
    step();
    EXPECT_EQ(swipes.size(), 1u);
    // Starts clear of the button. Press and release arrive in the same frame, and the swipe must
    // still be seen.
    input().press({400, 100});
    input().release({400, 600});
    step();
    EXPECT_EQ(swipes, (std::vector<SwipeDirection>{SwipeDirection::Right, SwipeDirection::Up}));
}

}  // namespace
}  // namespace engine::ui::testing
