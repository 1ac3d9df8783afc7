#include "water/water_rules.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "water/boards.hpp"

using water_test::Board;
using water_test::Colors;
using Step = WaterRules::PourStep;

namespace {

struct PourCase {
    std::string_view name;
    std::string_view source;
    std::string_view target;
    int moved;
    Step stop;
    std::string_view source_after;
    std::string_view target_after;
};

class PourRuleTest : public testing::TestWithParam<PourCase> {};

TEST_P(PourRuleTest, MovesTheTopRunAsRoomAllows) {
    const PourCase& c = GetParam();
    BottleColors source = Colors(c.source);
    BottleColors target = Colors(c.target);
    EXPECT_EQ(WaterRules::CanPour(source, target), c.moved > 0);

    const WaterRules::PourResult result = WaterRules::Pour(source, target);
    EXPECT_EQ(result.moved, c.moved);
    EXPECT_EQ(result.stop, c.stop);
    EXPECT_EQ(source, Colors(c.source_after));
    EXPECT_EQ(target, Colors(c.target_after));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PourRuleTest,
    testing::Values(
        // Red over blue onto one red: two reds move, then blue does not match red.
        PourCase{"RunStopsAtOtherColour", "rrbb", "...r", 2, Step::ColorsDiffer, "..bb", ".rrr"},
        // Three of one colour into an empty bottle: all move, the source runs dry.
        PourCase{"WholeBottleIntoEmpty", ".ggg", "....", 3, Step::SourceEmpty, "....", ".ggg"},
        // Three reds onto two: only two fit.
        PourCase{"RunLimitedByRoom", "rrrb", "..rr", 2, Step::TargetFull, "..rb", "rrrr"},
        PourCase{"LastFreeSlot", ".rrr", ".rrr", 1, Step::TargetFull, "..rr", "rrrr"},
        PourCase{"RefusedOntoFull", "..rr", "bbrr", 0, Step::TargetFull, "..rr", "bbrr"},
        PourCase{"RefusedOntoOtherTop", "..rb", "..by", 0, Step::ColorsDiffer, "..rb", "..by"},
        // A raised bottle that has run dry has no top colour: nothing moves, nothing is read
        // past its slots.
        PourCase{"RefusedFromEmpty", "....", "..rr", 0, Step::SourceEmpty, "....", "..rr"},
        PourCase{"RefusedFromEmptyIntoEmpty", "....", "....", 0, Step::SourceEmpty, "....", "...."},
        // An id past the twelve colours is still a colour.
        PourCase{"UnknownIdIsAColour", "..xx", "..xx", 2, Step::SourceEmpty, "....", "xxxx"},
        PourCase{"UnknownIdDiffers", "..xr", "..rr", 0, Step::ColorsDiffer, "..xr", "..rr"}),
    [](const testing::TestParamInfo<PourCase>& param_info) {
        return std::string(param_info.param.name);
    });

TEST(WaterRulesTest, IndexCountsFromTheTopFilledSlot) {
    EXPECT_EQ(WaterRules::Index(Colors("rrbb")), 2);
    EXPECT_EQ(WaterRules::Index(Colors("...b")), 5);
    EXPECT_EQ(WaterRules::Index(Colors("....")), 6);
    EXPECT_EQ(WaterRules::LayerCount(Colors(".rbb")), 3);
    EXPECT_EQ(WaterRules::TopColor(Colors("....")), WaterColor::white);
    EXPECT_EQ(WaterRules::TopRun(Colors(".rrb")), 2);
    EXPECT_EQ(WaterRules::TopRun(Colors("....")), 0);
}

TEST(WaterRulesTest, BuildStateFollowsTheColours) {
    EXPECT_EQ(WaterRules::InitState(Colors("....")), State::empty);
    EXPECT_EQ(WaterRules::InitState(Colors("rrrb")), State::down);
    EXPECT_EQ(WaterRules::InitState(Colors(".rrr")), State::down);
    // Full of one colour: sealed already, so a board rebuilt by an undo keeps its seals.
    EXPECT_EQ(WaterRules::InitState(Colors("rrrr")), State::correct);
}

TEST(WaterRulesTest, WinNeedsEveryBottleEmptyOrSealed) {
    const std::vector<State> won = {State::correct, State::empty, State::correct};
    const std::vector<State> not_yet = {State::correct, State::down, State::empty};
    EXPECT_TRUE(WaterRules::IsSuccess(won));
    EXPECT_FALSE(WaterRules::IsSuccess(not_yet));
}

TEST(WaterRulesTest, BoardArrayRoundTripsAndDropsTrailingInts) {
    BoardArray board = Board("rrbb ...r");
    EXPECT_EQ(WaterRules::ToArray(WaterRules::FromArray(board)), board);
    board.push_back(2);
    EXPECT_EQ(WaterRules::BottleCount(board), 2);
    EXPECT_EQ(WaterRules::FromArray(board).size(), 2u);
}

TEST(WaterRulesTest, ExtraTubeAppendsAnEmptyBottleUpToTwelve) {
    EXPECT_EQ(WaterRules::AddOneTube(Board("rrbb ...r")), Board("rrbb ...r ...."));

    // A stray trailing int stays out of the new bottle.
    BoardArray ragged = Board("rrbb");
    ragged.push_back(2);
    EXPECT_EQ(WaterRules::AddOneTube(ragged), Board("rrbb ...."));

    BoardArray full;
    for (int i = 0; i < WaterRules::kMaxBottles; ++i) {
        const BoardArray bottle = Board("..rb");
        full.insert(full.end(), bottle.begin(), bottle.end());
    }
    EXPECT_FALSE(WaterRules::CanAddOneTube(full));
    EXPECT_EQ(WaterRules::AddOneTube(full), full);
}

TEST(WaterRulesTest, LevelBoardAddsTheTubeForGrantedRealLevels) {
    const BoardArray stored = Board("rrbb bbrr");
    const std::vector<int> granted = {4, 137};
    EXPECT_EQ(WaterRules::LevelBoard(stored, 137, granted), Board("rrbb bbrr ...."));
    EXPECT_EQ(WaterRules::LevelBoard(stored, 138, granted), stored);
}

}  // namespace
