/*
 * Checks the arithmetic between a window and the screen picture shown in it: how large the picture
 * is drawn, and which screen pixel a window point means. Both tests run tables of worked cases.
 */
#include <gtest/gtest.h>

#include "frontend/view_mapping.hpp"

namespace frontend {
namespace {

TEST(ViewMapping, ScreenFitsWithinBoundsKeepingItsShape) {
    struct Case {
        PictureSize picture;
        PictureSize bounds;
        PictureSize fitted;
    };
    // The smaller of the two ratios sets the scale: 1080 x 1920 in 800 x 800 is limited by its
    // height, 800 / 1920, giving width 450. For 1920 x 1080 the height comes to 303.75 and is cut
    // to 303, not rounded.
    const Case cases[] = {
        {{1080, 1920}, {540, 960}, {540, 960}},
        {{1080, 1920}, {800, 800}, {450, 800}},
        {{1920, 1080}, {540, 960}, {540, 303}},
        {{300, 200}, {540, 960}, {300, 200}},  // never scaled up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fit_within(c.picture, c.bounds), c.fitted)
            << c.picture.width << "x" << c.picture.height;
    }
}

TEST(ViewMapping, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
    struct Case {
        const char* name;
        glm::vec2 window;
        glm::vec2 point;
        glm::vec2 screen;
    };
    const PictureSize screen{1080, 1920};
    // Window y runs down and screen y up. In the letterboxed case the bar is (1000 - 540) / 2 =
    // 230 wide and the scale is 2, so (230, 240) becomes x 0 and y (960 - 240) * 2 = 1440. Points
    // off the picture are clamped to its edges.
    const Case cases[] = {
        {"top-left corner", {540, 960}, {0, 0}, {0, 1920}},
        {"centre", {540, 960}, {270, 480}, {540, 960}},
        {"bottom-right corner", {540, 960}, {540, 960}, {1080, 0}},
        // A wide window shows the screen 960 high, 540 wide, from x = 230.
        {"left edge of a letterboxed picture", {1000, 960}, {230, 240}, {0, 1440}},
        {"over the bar beside it", {1000, 960}, {10, 480}, {0, 960}},
        {"dragged out of the window", {540, 960}, {600, -50}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 at = window_to_screen(c.point, c.window, screen);
        EXPECT_NEAR(at.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(at.y, c.screen.y, 1e-3f);
    }
}

}  // namespace
}  // namespace frontend
