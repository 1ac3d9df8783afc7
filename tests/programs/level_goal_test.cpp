/*
 * Feeds LevelGoal made-up level numbers and clock times and checks when the goal counts as open,
 * reached or failed. Observe gets the current level, or nullopt while none is on screen, and wins
 * are worked out from how far the number has risen.
 */
#include "programs/kelvadon/level_goal.hpp"

#include <gtest/gtest.h>

namespace {

using engine::seconds_to_micros;
using kelvadon::LevelGoal;

TEST(LevelGoal, AStuckLevelOrAModeThatNeverOpensFailsTheGoalNamingWhere) {
    const double limit = LevelGoal::kSecondsPerLevel;
    {
        LevelGoal goal(3);
        goal.Observe(std::nullopt, 0);
        goal.Observe(4, seconds_to_micros(1));
        goal.Observe(5, seconds_to_micros(200));  // each win starts the level's time again
        // The limit itself still passes: the win at 200 s restarts the clock, so 300 s later the
        // goal is open and one second more fails it.
        goal.Observe(5, seconds_to_micros(200 + limit));
        EXPECT_FALSE(goal.Failed());
        goal.Observe(5, seconds_to_micros(201 + limit));
        EXPECT_TRUE(goal.Failed());
        EXPECT_EQ(goal.Failure(),
                  "--autoplay stopped at level 5 (1 of 3 levels won): no win "
                  "after 300 s of play");
    }
    {
        LevelGoal goal(3);
        goal.Observe(std::nullopt, 0);
        goal.Observe(std::nullopt, seconds_to_micros(limit + 1));
        EXPECT_EQ(goal.Failure(),
                  "--autoplay stopped before its first level (0 of 3 levels "
                  "won): the mode was not on screen after 300 s");
    }
    {
        // Without a level count there is nothing to fall short of.
        LevelGoal goal(std::nullopt);
        goal.Observe(1, 0);
        goal.Observe(1, seconds_to_micros(10 * limit));
        goal.EndRun();
        EXPECT_FALSE(goal.Failed());
    }
}

TEST(LevelGoal, AReachedGoalStandsAndTheFirstFailureIsKept) {
    LevelGoal goal(2);
    goal.Observe(1, 0);
    goal.Fail("first");
    goal.Fail("second");
    EXPECT_EQ(goal.Failure(), "--autoplay stopped at level 1 (0 of 2 levels won): first");

    LevelGoal won(2);
    won.Observe(1, 0);
    // Going from level 1 to 3 in one observation counts as two wins, which meets the goal. Later
    // failures are then ignored.
    won.Observe(3, seconds_to_micros(5));
    EXPECT_TRUE(won.Reached());
    won.Fail("too late");
    won.EndRun();
    EXPECT_FALSE(won.Failed());
    EXPECT_EQ(won.LevelsWon(), 2);
}

}  // namespace
