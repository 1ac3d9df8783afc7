#include "water/tap_board.hpp"

#include <gtest/gtest.h>

#include "water/boards.hpp"

using water_test::Board;
using water_test::Colors;
using Kind = TapResult::Kind;

namespace {

// Red over blue, one red layer, an empty bottle and a sealed blue one.
class TapBoardTest : public testing::Test {
  protected:
    TapBoard board_{Board("rrbb ...r .... bbbb")};
};

TEST_F(TapBoardTest, BuildsEachBottleInItsState) {
    EXPECT_EQ(board_.At(0).state, State::down);
    EXPECT_EQ(board_.At(1).state, State::down);
    EXPECT_EQ(board_.At(2).state, State::empty);
    EXPECT_EQ(board_.At(3).state, State::correct);
    EXPECT_EQ(board_.Raised(), -1);
}

TEST_F(TapBoardTest, RaiseAndLowerAgain) {
    const TapResult raise = board_.Tap(0);
    EXPECT_EQ(raise.kind, Kind::Raised);
    EXPECT_TRUE(raise.IsInput());
    EXPECT_EQ(board_.At(0).state, State::up);
    EXPECT_EQ(board_.Raised(), 0);

    // Tapping the raised bottle again puts it straight back down.
    const TapResult lower = board_.Tap(0);
    EXPECT_EQ(lower.kind, Kind::Lowered);
    EXPECT_FALSE(lower.IsInput());
    EXPECT_EQ(board_.At(0).state, State::down);
    EXPECT_EQ(board_.Raised(), -1);
}

TEST_F(TapBoardTest, EmptyOrSealedBottlesIgnoreTapsWithNothingRaised) {
    for (int bottle : {2, 3, -1, 4}) {
        const TapResult tap = board_.Tap(bottle);
        EXPECT_EQ(tap.kind, Kind::Ignored) << bottle;
        EXPECT_FALSE(tap.IsInput()) << bottle;
    }
    EXPECT_EQ(board_.Raised(), -1);
    EXPECT_EQ(board_.At(2).state, State::empty);
}

TEST_F(TapBoardTest, PourMovesTheRunAndGivesOneSnapshot) {
    const BoardArray start = board_.SaveStep();
    board_.Tap(0);
    const TapResult pour = board_.Tap(1);
    EXPECT_EQ(pour.kind, Kind::Poured);
    EXPECT_TRUE(pour.IsInput());
    EXPECT_EQ(pour.source, 0);
    EXPECT_EQ(pour.target, 1);
    EXPECT_EQ(pour.moved, 2);
    EXPECT_EQ(pour.before, start);
    EXPECT_FALSE(pour.sealed);
    EXPECT_FALSE(pour.won);
    EXPECT_EQ(board_.At(0).colors, Colors("..bb"));
    EXPECT_EQ(board_.At(1).colors, Colors(".rrr"));
    EXPECT_EQ(board_.At(0).state, State::down);
    EXPECT_EQ(board_.At(1).state, State::down);
}

TEST_F(TapBoardTest, RefusedPourSendsTheSourceBackWithoutSnapshot) {
    const BoardArray before = board_.SaveStep();
    board_.Tap(1);                            // the one red layer goes up
    const TapResult refused = board_.Tap(0);  // red over blue is full
    EXPECT_EQ(refused.kind, Kind::Refused);
    EXPECT_TRUE(refused.IsInput());
    EXPECT_EQ(refused.stop, WaterRules::PourStep::TargetFull);
    EXPECT_TRUE(refused.before.empty());
    EXPECT_EQ(board_.SaveStep(), before);
    EXPECT_EQ(board_.At(1).state, State::down);
    // The tapped bottle is not raised in the source's place: that takes another tap.
    EXPECT_EQ(board_.Raised(), -1);
    EXPECT_EQ(board_.Tap(0).kind, Kind::Raised);
}

TEST_F(TapBoardTest, SealedBottleIsNoTargetAndTheSourceStaysUp) {
    board_.Tap(0);
    EXPECT_EQ(board_.Tap(3).kind, Kind::Ignored);
    EXPECT_EQ(board_.Raised(), 0);
}

TEST_F(TapBoardTest, SourcePouredDryEndsEmpty) {
    board_.Tap(1);
    EXPECT_EQ(board_.Tap(2).moved, 1);
    EXPECT_EQ(board_.At(1).state, State::empty);
    EXPECT_EQ(board_.Tap(1).kind, Kind::Ignored);
}

TEST_F(TapBoardTest, MarksFollowThePourRule) {
    // Level 2 shows "can pour" or "cannot pour" on every other bottle while one is raised.
    EXPECT_FALSE(board_.CanPourInto(1));
    board_.Tap(1);                        // red raised
    EXPECT_FALSE(board_.CanPourInto(0));  // full
    EXPECT_TRUE(board_.CanPourInto(2));   // empty
    EXPECT_FALSE(board_.CanPourInto(3));  // sealed, so full
    EXPECT_FALSE(board_.CanPourInto(1));  // itself

    TapBoard tops(Board("..rb ..rr ..by"));
    tops.Tap(0);
    EXPECT_TRUE(tops.CanPourInto(1));   // same top colour
    EXPECT_FALSE(tops.CanPourInto(2));  // other top colour
}

TEST(TapBoardWinTest, LastPourSealsAndWins) {
    TapBoard board(Board("...r .rrr"));
    board.Tap(0);
    const TapResult pour = board.Tap(1);
    EXPECT_TRUE(pour.sealed);
    EXPECT_TRUE(pour.won);
    EXPECT_TRUE(board.IsWon());
    EXPECT_EQ(board.At(0).state, State::empty);
    EXPECT_EQ(board.At(1).state, State::correct);
}

TEST(TapBoardWinTest, NoWinWhileMixedWaterRemains) {
    TapBoard board(Board("..rb ..rb .... ...."));
    board.Tap(0);
    const TapResult pour = board.Tap(1);
    EXPECT_EQ(pour.moved, 1);
    EXPECT_FALSE(pour.won);
    EXPECT_FALSE(board.IsWon());
}

TEST(TapBoardWinTest, BottleBuiltSealedCountsTowardTheWin) {
    TapBoard board(Board("rrrr ..bb ..bb"));
    EXPECT_EQ(board.Tap(0).kind, Kind::Ignored);
    board.Tap(1);
    EXPECT_TRUE(board.Tap(2).won);
}

TEST(TapBoardWinTest, AllEmptyBoardIsNeverWon) {
    // No tap can reach the win test: there is nothing to raise.
    TapBoard board(Board(".... ...."));
    EXPECT_EQ(board.Tap(0).kind, Kind::Ignored);
    EXPECT_EQ(board.Tap(1).kind, Kind::Ignored);
    EXPECT_FALSE(board.IsWon());
}

}  // namespace
