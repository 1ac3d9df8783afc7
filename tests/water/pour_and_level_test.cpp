// Behaviours of the water scene a player sees but no rule test reaches: where and how far a
// bottle tilts, what a rebuilt level shows, what a finished level leaves behind.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "app/root/sgame.hpp"
#include "app/root/user.hpp"
#include "engine/assets/resources.hpp"
#include "engine/ui/ui.hpp"
#include "water/vessira_host.hpp"
#include "water/vz_success_screen.hpp"
#include "water/water_surface.hpp"

namespace {

using water_test::Board;

constexpr int kPlainLevel = 5;

float TiltDegrees(const Bottle& bottle) {
    return WaterSurface::TiltRadians(bottle.Holder().local_euler_angles().z) * 180.0f / 3.14159265f;
}

// Three bottles in a row stand at x = -205, 0 and 205; the source parks 5 units beside the
// target on the side away from it, and 35 above.
TEST(PourPlace, TheSourceParksBesideAndAboveTheTargetOnItsSide) {
    struct Case {
        const char* board;
        int source;
        int target;
        float side;  // +1: the target is on the left half, the tilt is positive
    };
    for (const Case& c : {Case{".... rrbb ....", 1, 0, 1.0f}, Case{"rrbb .... ....", 0, 1, -1.0f},
                          Case{"rrbb .... ....", 0, 2, -1.0f}}) {
        SCOPED_TRACE(c.board + std::string(" to ") + std::to_string(c.target));
        VessiraHost v(kPlainLevel);
        v.Play(c.board);
        Bottle& source = v.bottle(c.source);
        const engine::Vec3 target = v.bottle(c.target).pos;
        v.Tap(c.source);
        v.Tap(c.target);
        v.host().step_seconds(0.35);  // the approach is over
        const engine::Vec3 parked = source.Holder().local_position();
        EXPECT_NEAR(parked.x, target.x - 5.0f * c.side, 0.01f);
        EXPECT_NEAR(parked.y, target.y + 35.0f, 0.01f);
        EXPECT_GT(TiltDegrees(source) * c.side, 60.0f);
        const auto* rect = engine::ui::rect_transform_of(source.Holder().game_object());
        EXPECT_FLOAT_EQ(rect->pivot().x, c.side > 0.0f ? 0.35f : 0.65f);
    }
}

// The approach tilt, then the pour tilt, by the layers left in the source after its move.
TEST(PourPlace, TheTiltFollowsTheLayersLeft) {
    struct Case {
        const char* source;
        float approach;
        float pour;
    };
    for (const Case& c : {Case{"rbbb", 66.9487f, 75.0f}, Case{".rbb", 69.6768f, 83.6f},
                          Case{"..rb", 80.6f, 87.5f}, Case{"...r", 84.5f, 90.0f}}) {
        SCOPED_TRACE(c.source);
        VessiraHost v(kPlainLevel);
        v.Play(std::string(c.source) + " .... ....");
        Bottle& source = v.bottle(0);
        v.Tap(0);
        v.Tap(2);
        std::vector<float> tilts;
        for (int frame = 0; frame < 60; ++frame) {
            v.host().step();
            tilts.push_back(std::abs(TiltDegrees(source)));
        }
        EXPECT_TRUE(std::any_of(tilts.begin(), tilts.end(),
                                [&](float t) { return std::abs(t - c.approach) < 1e-3f; }));
        EXPECT_NEAR(*std::max_element(tilts.begin(), tilts.end()), c.pour, 1e-3f);
    }
}

TEST(PourPlace, ABottleThatIsReceivingCanBeRaised) {
    VessiraHost v(kPlainLevel);
    v.Play("rrbb .... ....");
    Bottle& target = v.bottle(1);
    v.Tap(0);
    v.Tap(1);
    ASSERT_EQ(target.state, State::receive);
    v.Tap(1);
    EXPECT_EQ(target.state, State::up);
    EXPECT_NEAR(target.Holder().local_position().y, target.pos.y + Bottle::kRaise, 0.01f);
}

TEST(PourPlace, ThePourSoundFollowsTheSoundSwitch) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        VessiraHost v(kPlainLevel);
        SGame::User().SoundEnable.SetValue(sound);
        v.Play("rrbb .... ....");
        v.host().audio().plays.clear();
        v.Pour(0, 1);
        const auto& plays = v.host().audio().plays;
        EXPECT_EQ(std::count_if(plays.begin(), plays.end(),
                                [](const auto& play) { return play.clip == "get"; }),
                  sound ? 1 : 0);
    }
}

// Every colour id is drawn in its own colour of the shipped table.
TEST(WaterColors, EachIdIsDrawnInItsColour) {
    VessiraHost v(kPlainLevel);
    BoardArray board;
    for (std::int32_t id = 1; id <= WaterRules::kMaxColorId; ++id) {
        board.insert(board.end(), {0, 0, 0, id});
    }
    BottleManage::Instance()->DestroyBottle();
    v.game().LoadLevelBack(board);
    v.host().step();
    const auto table = engine::Resources::current()->read_json("water/colors.json");
    for (std::int32_t id = 1; id <= WaterRules::kMaxColorId; ++id) {
        const auto& rgba = table.at("WaterColors").at(static_cast<std::size_t>(id - 1));
        const Bottle& bottle = v.bottle(id - 1);
        const engine::ui::Color drawn = bottle.child[3]->color();
        EXPECT_EQ(drawn, engine::ui::Color(rgba[0].get<float>(), rgba[1].get<float>(),
                                           rgba[2].get<float>(), rgba[3].get<float>()))
            << id;
    }
}

TEST(LevelFlow, TheFirstLevelsGuideComesBackWithTheRebuiltBoard) {
    VessiraHost v(1);
    const auto guideShown = [&] {
        const engine::Transform* guide = v.bottle(0).Holder().find("Guide");
        return guide != nullptr && guide->game_object().active_self();
    };
    ASSERT_TRUE(guideShown());
    v.Tap(0);
    EXPECT_FALSE(guideShown());
    EXPECT_TRUE(v.host().click("Canvas/Helps/Reset").on_target);
    v.host().step();
    EXPECT_TRUE(guideShown());
    EXPECT_FALSE(v.bottle(1).Btn_Click->interactable());
}

// A board won by one pour, undone and won again before the level moves on: the level is left
// once, and the level after it starts with nothing to undo.
TEST(LevelFlow, ALevelIsWonOnceAndTheNextStartsClean) {
    VessiraHost v(kPlainLevel);
    v.Play("...r .rrr bbbb");
    v.Pour(0, 1);
    ASSERT_TRUE(v.game().m_isGameResult);
    EXPECT_TRUE(v.host().click("Canvas/Helps/Back").on_target);
    ASSERT_TRUE(v.Settle());
    ASSERT_EQ(v.Board(), Board("...r .rrr bbbb"));
    v.Pour(0, 1);
    // The one result pop-up leads on.
    const auto popups = [&v] {
        return v.game().Top->game_object().get_components_in_children<VZSuccessScreen>(true);
    };
    ASSERT_TRUE(v.StepUntil([&] { return popups().size() == 1; }));
    v.host().step_seconds(1.0);
    ASSERT_EQ(popups().size(), 1u);
    v.host().click(popups().front()->Btn_Next->game_object());
    ASSERT_TRUE(v.StepUntil([] { return Vessira::LevelNum() == kPlainLevel + 1; }));
    v.host().step_seconds(5.0);
    EXPECT_EQ(Vessira::LevelNum(), kPlainLevel + 1);
    EXPECT_TRUE(v.back().steps.StepState.empty());
    const BoardArray fresh = v.Board();
    v.host().click("Canvas/Helps/Back");
    v.host().step();
    EXPECT_EQ(v.Board(), fresh);
}

}  // namespace
