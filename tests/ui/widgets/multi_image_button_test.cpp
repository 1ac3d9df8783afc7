/*
 * Checks that a button tints several pictures together, where a plain one would tint a single
 * target graphic. Presses and releases go through the host and the tint is read from the frame and
 * the icon after a counted number of frames, 60 to the second. The tint is kept apart from the
 * picture's own colour, and enabling the button applies its state's colour without a fade.
 */
#include "ui/widgets/multi_image_button.hpp"

#include <gtest/gtest.h>

#include "ui_fixture.hpp"

namespace {

// A button of two pictures, a frame and an icon, fading over 0.1 s.
class MultiImageButtonTest : public ::testing::Test {
  protected:
    MultiImageButtonTest() {
        engine::GameObject& object = ui.Place("Play", {300, 150});
        frame = &object.add_component<engine::ui::Image>();
        icon = &ui.Place("Icon", {80, 80}, {0, 0}, &object).add_component<engine::ui::Image>();
        // The icon lies over the centre, where the test presses; without this it would be hit in
        // place of the frame, which shares the button's object.
        icon->set_raycast_target(false);
        button = &object.add_component<MultiImageButton>();
        engine::ui::ColorBlock colors;
        colors.normal = {1, 1, 1, 1};
        colors.highlighted = {0.9f, 0.9f, 0.9f, 1};
        colors.pressed = {0.5f, 0.5f, 0.5f, 0.8f};
        colors.disabled = {0.3f, 0.3f, 0.3f, 0.5f};
        colors.fade_duration = 0.1f;
        button->set_colors(colors);
        ui.host().step();
    }

    UiFixture ui;
    engine::ui::Image* frame = nullptr;
    engine::ui::Image* icon = nullptr;
    MultiImageButton* button = nullptr;
};

TEST_F(MultiImageButtonTest, EveryPictureCrossFadesToThePressedColourInRealTime) {
    ui.world().set_time_scale(0.0);  // the fade does not wait for the game
    const engine::Vec2 centre = engine::ui::screen_center(button->game_object());
    ui.host().press(centre);
    ui.host().step(3);  // half way through 0.1 s
    // Red goes from 1 to 0.5, so it must lie strictly between the two here. The exact value is
    // left open, as it depends on the curve of the fade.
    for (const engine::ui::Image* image : {frame, icon}) {
        EXPECT_LT(image->tint().r, 1.0f);
        EXPECT_GT(image->tint().r, 0.5f);
        EXPECT_LT(image->tint().a, 1.0f);
    }
    // 3 + 4 = 7 frames are about 0.117 s, just past the 0.1 s fade, so the tint must now be
    // exactly the pressed colour.
    ui.host().step(4);
    EXPECT_EQ(frame->tint(), engine::Vec4(0.5f, 0.5f, 0.5f, 0.8f));
    EXPECT_EQ(icon->tint(), engine::Vec4(0.5f, 0.5f, 0.5f, 0.8f));
    EXPECT_EQ(frame->color(), engine::Vec4(1.0f));  // the game's own colour is left alone

    ui.host().release(centre);
    ui.host().step(7);
    // A lifted finger is over nothing: back to normal.
    EXPECT_EQ(icon->tint(), engine::Vec4(1.0f));
}

TEST_F(MultiImageButtonTest, ADisabledButtonShowsItsColourAtOnceWhenEnabled) {
    button->set_interactable(false);
    ui.host().step(10);
    EXPECT_EQ(icon->tint(), engine::Vec4(0.3f, 0.3f, 0.3f, 0.5f));
    // The state changes while the object is inactive, and no step runs between enabling it and the
    // check. A fade would still show the disabled grey at that point.
    button->game_object().set_active(false);
    button->set_interactable(true);
    button->game_object().set_active(true);
    EXPECT_EQ(icon->tint(), engine::Vec4(1.0f));
}

TEST_F(MultiImageButtonTest, StillClicks) {
    int clicks = 0;
    // The tinting must not swallow the click event itself.
    button->on_click.add_listener([&] { ++clicks; });
    ui.host().click(button->game_object());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
