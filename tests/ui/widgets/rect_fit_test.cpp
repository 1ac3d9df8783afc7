/*
 * Checks two components that adjust a rectangle to its surroundings. One scales a picture evenly
 * until it covers its parent and moves it to the centre; the other lowers the top edge of a bar on
 * tall screens. Both are given their rectangle first and do their work by the end of the first
 * frame, apart from one test that calls the fit directly.
 */
#include "ui/widgets/rect_fit.hpp"

#include <gtest/gtest.h>

#include "engine/render/screen.hpp"
#include "ui_fixture.hpp"

namespace {

TEST(UIImageScaleToFit, CoversTheParentAndCentresThePicture) {
    UiFixture ui;
    engine::GameObject& parent = ui.Place("Frame", {300, 300});
    // Placed off centre on purpose, so that the zero position checked below must come from the
    // fit.
    engine::GameObject& picture = ui.Place("Photo", {200, 100}, {40, -20}, &parent);
    auto& image = picture.add_component<engine::ui::Image>();
    image.set_sprite(engine::ui::Sprite{"photo", 200.0f, 100.0f});
    auto& fit = picture.add_component<UIImageScaleToFit>();
    fit.Image = &image;
    fit.Parent = static_cast<engine::ui::RectTransform*>(&parent.transform());
    ui.host().step();

    auto& rect = static_cast<engine::ui::RectTransform&>(picture.transform());
    EXPECT_EQ(rect.anchored_position(), engine::Vec2(0.0f));
    // 300 / 200 = 1.5 would leave the top and bottom bare; 300 / 100 = 3 covers.
    EXPECT_EQ(rect.local_scale(), engine::Vec3(3.0f, 3.0f, 1.0f));
}

TEST(UIImageScaleToFit, APictureWithoutSizeKeepsItsScale) {
    // A width of 0 would mean dividing by zero; the answer 0 stands for "no scale".
    EXPECT_EQ(UIImageScaleToFit::CoverScale({300, 300}, {0, 100}), 0.0f);
    UiFixture ui;
    engine::GameObject& parent = ui.Place("Frame", {300, 300});
    engine::GameObject& picture = ui.Place("Photo", {200, 100}, {0, 0}, &parent);
    auto& fit = picture.add_component<UIImageScaleToFit>();
    // No sprite is set, so the picture has no size to scale from. `Fit()` must then leave the
    // scale at 1, since applying the 0 would make the picture vanish.
    fit.Image = &picture.add_component<engine::ui::Image>();
    fit.Parent = static_cast<engine::ui::RectTransform*>(&parent.transform());
    fit.Fit();
    EXPECT_EQ(picture.transform().local_scale(), engine::Vec3(1.0f));
}

TEST(UIRectLayout, MovesAFullWidthTopEdgeBelowATallPhonesNotchOnly) {
    struct Case {
        int width;
        int height;
        float anchor_max_x;
        float expected_top;
    };
    // Height over width is 1560 / 720 = 2.17 for the tall phone and 1920 / 1080 = 1.78 for the
    // ordinary one. Each of the last two cases fails just one of the two conditions, so neither
    // can be dropped unnoticed.
    const Case cases[] = {
        {720, 1560, 1.0f, -44.0f},  // a tall phone, a full-width bar
        {720, 1560, 0.9f, 0.0f},    // a tall phone, short of the right edge
        {1080, 1920, 1.0f, 0.0f},   // an ordinary phone
    };
    for (const Case& c : cases) {
        UiFixture ui;
        // The screen size is global, so it is set in each round, before the component is added and
        // reads it.
        engine::Screen::set_size(c.width, c.height);
        engine::GameObject& bar = ui.world().create_object_with<engine::ui::RectTransform>(
            "Bar", &ui.canvas->transform());
        auto& rect = static_cast<engine::ui::RectTransform&>(bar.transform());
        rect.set_anchors({0.0f, 0.9f}, {c.anchor_max_x, 1.0f});
        // The top edge starts exactly on its anchor, so the value read at the end is the whole
        // shift; negative means downwards.
        rect.set_offset_max({0.0f, 0.0f});
        bar.add_component<UIRectLayout>();
        ui.host().step();
        EXPECT_EQ(rect.offset_max().y, c.expected_top)
            << c.width << "x" << c.height << " " << c.anchor_max_x;
    }
}

}  // namespace
