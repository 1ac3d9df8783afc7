#pragma once

#include <optional>
#include <string>

#include "engine/time/clock.hpp"

namespace kelvadon {

// How far a built-in player asked to win a number of levels (--autoplay --levels N) has come,
// and what stopped it short. Every built-in player reports through one of these, so that a run
// that cannot reach the levels asked for always ends the same way: one line naming the level
// and why, and a non-zero exit.
class LevelGoal {
  public:
    // Game time a level may take before the player is taken to be stuck on it.
    static constexpr double kSecondsPerLevel = 300;

    // `levels`: the levels to win; none plays on without a goal (and never fails on time).
    explicit LevelGoal(std::optional<int> levels) : levels_(levels) {}

    // Call each frame with the level being played, or none while the mode is not on screen
    // yet, and the game time. The first level seen is the one the run started at. A level
    // (or a mode that does not open) that takes longer than kSecondsPerLevel fails the goal.
    void Observe(std::optional<int> level, engine::Micros game_time);
    // The player cannot win the level it is on: `why` in a few words ("the solver finds no
    // win"). The first failure stands.
    void Fail(std::string why);
    // The run ended (its frames ran out, the window closed) before the goal was reached.
    void EndRun();

    int LevelsWon() const { return started_ ? level_ - first_level_ : 0; }
    bool Reached() const { return levels_ && LevelsWon() >= *levels_; }
    bool Failed() const { return !failure_.empty(); }
    // Nothing more to play: reached or failed.
    bool Finished() const { return Reached() || Failed(); }
    // One line: "--autoplay stopped at level 7 (2 of 5 levels won): the solver finds no win".
    const std::string& Failure() const { return failure_; }

  private:
    std::optional<int> levels_;
    bool started_ = false;
    int first_level_ = 0;
    int level_ = 0;
    std::optional<engine::Micros> level_since_;
    std::string failure_;
};

}  // namespace kelvadon
