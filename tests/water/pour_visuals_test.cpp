// What a player sees of the board and of a pour, measured on screen.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/ui.hpp"
#include "water/vessira_host.hpp"
#include "water/water_surface.hpp"

namespace {

constexpr int kPlainLevel = 5;

// The screen box of a bottle's glass.
engine::ui::Rect GlassOnScreen(Bottle& bottle) {
    // Folding over the corners gives an upright box even for a tilted bottle, whose first corner
    // need not be its lowest or leftmost.
    const auto corners = engine::ui::screen_corners(*bottle.Bott);
    engine::Vec2 lo = corners[0];
    engine::Vec2 hi = corners[0];
    for (const auto& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return engine::ui::Rect::from_min_max(lo, hi);
}

// Each bottle is full of one colour: Bottles(3) gives "rrrr bbbb bbbb ", trailing space included.
std::string Bottles(int count) {
    std::string board;
    for (int i = 0; i < count; ++i) {
        board += i == 0 ? "rrrr " : "bbbb ";
    }
    return board;
}

TEST(PourVisuals, BottlesInARowNeverTouch) {
    VessiraHost v(kPlainLevel);
    for (int count = 1; count <= WaterRules::kMaxBottles; ++count) {
        v.Play(Bottles(count));
        std::vector<engine::ui::Rect> glass;
        for (int i = 0; i < count; ++i) {
            glass.push_back(GlassOnScreen(v.bottle(i)));
        }
        for (int i = 0; i + 1 < count; ++i) {
            const engine::ui::Rect& a = glass[static_cast<std::size_t>(i)];
            const engine::ui::Rect& b = glass[static_cast<std::size_t>(i + 1)];
            // Neighbours by index can straddle the rows: of seven bottles, 3 ends the top row and
            // 4 starts the bottom one, so their gap means nothing.
            if (std::abs(a.y - b.y) < 1.0f) {  // the same row
                // Left edge of the right bottle less the right edge of the left one; an overlap
                // makes it negative.
                EXPECT_GE(b.x - (a.x + a.width), 10.0f) << count << " bottles, " << i;
            }
        }
    }
}

// A full source poured into an empty target, seen at its steepest.
class MidPour : public ::testing::Test {
  protected:
    // The first tap picks the source and the second the target, so their order decides which way
    // the water goes.
    MidPour() : v(kPlainLevel) {
        v.Play("rrbb bbrr ....");
        v.Tap(0);
        v.Tap(2);
        v.host().step_seconds(0.7);  // past the approach, into the pour tilt
    }
    VessiraHost v;
};

TEST_F(MidPour, TheWaterOfTheTiltedSourceStaysInsideItsGlass) {
    Bottle& source = v.bottle(0);
    // One radian is about 57 degrees; without this guard the check below could pass on a bottle
    // that still stands upright.
    ASSERT_GT(std::abs(WaterSurface::TiltRadians(source.Holder().local_euler_angles().z)), 1.0f);
    int vertices = 0;
    for (auto* level : source.game_object().get_components_in_children<WaterLevel>()) {
        const DrawWater& draw = *level->draw;
        ASSERT_TRUE(draw.glass.has_value());
        // Subtracting the rect's lower corner moves the vertices into the frame that the glass box
        // is compared in.
        const engine::Vec2 origin = draw.rect_transform()->rect().min();
        for (const auto& vertex : draw.mesh().vertices) {
            const engine::Vec2 p = vertex.position - origin;
            EXPECT_TRUE(p.x >= draw.glass->x - 0.01f && p.y >= draw.glass->y - 0.01f &&
                        p.x <= draw.glass->max().x + 0.01f && p.y <= draw.glass->max().y + 0.01f)
                << level->game_object().name() << " at " << p.x << ", " << p.y;
            ++vertices;
        }
    }
    // With no vertices the loops above would check nothing and still pass.
    EXPECT_GT(vertices, 0);
}

TEST_F(MidPour, TheStreamFallsFromAboveTheTargetIntoItsWater) {
    Bottle& target = v.bottle(2);
    const engine::ui::Rect glass = GlassOnScreen(target);
    ASSERT_TRUE(target.WaterFlow->game_object().active_in_hierarchy());
    // Corners 0 and 2 serve as the lowest and highest points, which holds while the stream hangs
    // upright.
    const auto flow = engine::ui::Rect::from_min_max(
        engine::ui::screen_corners(*target.WaterFlow->rect_transform())[0],
        engine::ui::screen_corners(*target.WaterFlow->rect_transform())[2]);
    // Over the mouth: from above it into it, within the glass's width.
    EXPECT_GT(flow.max().y, glass.max().y);
    EXPECT_LT(flow.y, glass.max().y);
    EXPECT_GT(flow.center().x, glass.x);
    EXPECT_LT(flow.center().x, glass.max().x);
    // Inside: from the mouth down to the rising water, no further.
    const engine::GameObject& in = target.transform().child(1)->game_object();
    ASSERT_TRUE(in.active_in_hierarchy());
    const auto inCorners = engine::ui::screen_corners(*engine::ui::rect_transform_of(in));
    EXPECT_NEAR(inCorners[1].y, glass.max().y, 1.0f);
    EXPECT_GT(inCorners[0].y, glass.y);
}

}  // namespace
