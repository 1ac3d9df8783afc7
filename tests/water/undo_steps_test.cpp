#include "water/undo_steps.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "water/boards.hpp"
#include "water/tap_board.hpp"

using water_test::Board;
using Back = UndoSteps::BackResult;

namespace {

// A level played the way the controller plays it: taps on the board, a snapshot pushed by each
// pour that moves water, and the board rebuilt from an array at every undo and extra tube.
class UndoWalkTest : public testing::Test {
  protected:
    // Red over blue, blue over red, and two empty bottles: won in three pours.
    const BoardArray start_ = Board("rrbb bbrr .... ....");
    TapBoard board_{start_};
    UndoSteps steps_;

    TapResult Pour(int source, int target) {
        board_.Tap(source);
        TapResult result = board_.Tap(target);
        if (result.moved > 0) {
            steps_.SaveStep(std::move(result.before));
        }
        return result;
    }

    Back Undo() {
        BoardArray snapshot;
        const Back result = steps_.ClickBack(snapshot);
        if (result == Back::Undone) {
            board_ = TapBoard(snapshot);
        }
        return result;
    }
};

TEST_F(UndoWalkTest, ThreePoursThreeUndosBackToTheStart) {
    Pour(0, 2);
    Pour(1, 0);
    EXPECT_TRUE(Pour(1, 2).won);
    EXPECT_EQ(steps_.StepState.size(), 3u);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Undo(), Back::Undone);
    }
    EXPECT_EQ(board_.SaveStep(), start_);
    EXPECT_EQ(steps_.BackCount, 2);

    // Nothing left to undo: nothing happens and no undo is used up.
    EXPECT_EQ(Undo(), Back::NothingToUndo);
    EXPECT_EQ(steps_.BackCount, 2);
    EXPECT_FALSE(steps_.ShowReward());
}

TEST_F(UndoWalkTest, RefusedPourLeavesNothingToUndo) {
    EXPECT_EQ(Pour(0, 1).kind, TapResult::Kind::Refused);
    EXPECT_TRUE(steps_.StepState.empty());
}

TEST_F(UndoWalkTest, SealedBottleStaysSealedAfterAnUndo) {
    Pour(0, 2);
    EXPECT_TRUE(Pour(1, 0).sealed);  // blue sealed in bottle 0
    Pour(2, 3);
    EXPECT_EQ(Undo(), Back::Undone);

    // The board is rebuilt, and the sealed bottle comes back sealed, so finishing wins.
    EXPECT_EQ(board_.At(0).state, State::correct);
    EXPECT_TRUE(Pour(1, 2).won);
}

TEST_F(UndoWalkTest, UndosRunOutAndTheRewardGivesFiveWithoutUndoing) {
    Pour(0, 2);
    for (int i = 0; i < 3; ++i) {
        Pour(2, 3);  // the two reds back and forth between the spare bottles
        Pour(3, 2);
    }
    ASSERT_EQ(steps_.StepState.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Undo(), Back::Undone);
    }
    EXPECT_EQ(steps_.BackCount, 0);
    EXPECT_TRUE(steps_.ShowReward());

    const BoardArray before_offer = board_.SaveStep();
    EXPECT_EQ(Undo(), Back::OfferReward);
    steps_.ResumeCount();  // the ad rewarded
    EXPECT_EQ(steps_.BackCount, UndoSteps::kFreeUndos);
    EXPECT_EQ(board_.SaveStep(), before_offer);
    EXPECT_EQ(steps_.StepState.size(), 2u);
    EXPECT_EQ(Undo(), Back::Undone);
    EXPECT_EQ(steps_.BackCount, UndoSteps::kFreeUndos - 1);
}

TEST_F(UndoWalkTest, ResetClearsTheStackAndGivesFiveAgain) {
    Pour(0, 2);
    Undo();
    steps_.Clear();
    steps_.ResumeCount();
    EXPECT_TRUE(steps_.StepState.empty());
    EXPECT_EQ(steps_.BackCount, UndoSteps::kFreeUndos);
}

TEST_F(UndoWalkTest, ExtraTubeKeepsThePoursAndUndoTakesItAway) {
    Pour(0, 2);
    Pour(1, 0);
    const BoardArray played = board_.SaveStep();

    const std::optional<BoardArray> with_tube = UndoSteps::AddTubeMo(played);
    ASSERT_TRUE(with_tube);
    board_ = TapBoard(*with_tube);
    EXPECT_EQ(board_.Count(), 5);
    EXPECT_EQ(board_.At(4).state, State::empty);
    EXPECT_EQ(*with_tube, WaterRules::AddOneTube(played));
    EXPECT_EQ(steps_.StepState.size(), 2u);  // the tube itself is not an undo step

    // The undo restores the board from before the last pour, which had one bottle fewer.
    EXPECT_EQ(Undo(), Back::Undone);
    EXPECT_EQ(board_.Count(), 4);
    EXPECT_EQ(board_.SaveStep(), Board("..bb bbrr ..rr ...."));
}

TEST(ExtraTubeTest, RefusedOnAFullBoard) {
    BoardArray full;
    for (int i = 0; i < WaterRules::kMaxBottles; ++i) {
        const BoardArray bottle = Board(i % 2 ? "..rb" : "..br");
        full.insert(full.end(), bottle.begin(), bottle.end());
    }
    EXPECT_FALSE(UndoSteps::AddTubeMo(full));
    BoardArray eleven(full.begin(), full.end() - WaterRules::kSlots);
    const std::optional<BoardArray> twelve = UndoSteps::AddTubeMo(eleven);
    ASSERT_TRUE(twelve);
    EXPECT_EQ(WaterRules::BottleCount(*twelve), WaterRules::kMaxBottles);
}

}  // namespace
