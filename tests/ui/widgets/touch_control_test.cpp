/*
 * Checks that a touch pad hands press, drag and release on to its listeners with the screen point
 * of each. The three listeners write into one list, a letter and a position per event, so order,
 * count and place are checked together. A touch that begins outside the pad must add nothing.
 */
#include "ui/widgets/touch_control.hpp"

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace {

TEST(TouchControl, PassesPressDragAndReleaseAtItsScreenPointOn) {
    UiFixture ui;
    engine::GameObject& pad = ui.Place("Pad", {400, 400});
    // The image gives the pad something for a touch to hit.
    pad.add_component<engine::ui::Image>();
    auto& control = pad.add_component<TouchControl>();
    std::vector<std::pair<char, engine::Vec2>> seen;
    control.onPointerDown.add_listener(
        [&](const engine::ui::PointerEventData& data) { seen.emplace_back('d', data.position); });
    control.onDrag.add_listener(
        [&](const engine::ui::PointerEventData& data) { seen.emplace_back('m', data.position); });
    control.onPointerUp.add_listener(
        [&](const engine::ui::PointerEventData& data) { seen.emplace_back('u', data.position); });
    ui.host().step();

    const engine::Vec2 centre = engine::ui::screen_center(pad);
    ui.host().press(centre);
    ui.host().step();
    ui.host().drag(centre + engine::Vec2(30, 10));
    ui.host().step();
    ui.host().release(centre + engine::Vec2(30, 10));
    ui.host().step();

    // Exactly three: the frames stepped between the inputs must not repeat a press or a drag.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair('d', centre));
    EXPECT_EQ(seen[1], std::make_pair('m', centre + engine::Vec2(30, 10)));
    EXPECT_EQ(seen[2], std::make_pair('u', centre + engine::Vec2(30, 10)));

    // A press elsewhere is not its own.
    ui.host().press({5, 5});
    ui.host().step();
    ui.host().release({5, 5});
    ui.host().step();
    // The point (5, 5) is in the corner of the screen, outside the 400 by 400 pad around the
    // centre, so the count stays as it was.
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
