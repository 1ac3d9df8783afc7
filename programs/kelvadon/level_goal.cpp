/*
 * Times each level by the game clock and keeps the first setback as a one-line failure.
 */
#include "programs/kelvadon/level_goal.hpp"

#include <fmt/format.h>

namespace kelvadon {

void LevelGoal::Observe(std::optional<int> level, engine::Micros game_time) {
    // The first call starts the clock, so the wait for the mode to open is timed like a level.
    if (!level_since_) {
        level_since_ = game_time;
    }
    if (level && !started_) {
        started_ = true;
        first_level_ = *level;
        level_ = *level;
        level_since_ = game_time;
    } else if (level && *level != level_) {
        level_ = *level;
        level_since_ = game_time;
    }
    // Comes after the level change above, so a win seen on a late frame restarts the clock first.
    // Exactly 300 s still passes.
    if (levels_ && !Finished() &&
        game_time - *level_since_ > engine::seconds_to_micros(kSecondsPerLevel)) {
        Fail(started_ ? fmt::format("no win after {:g} s of play", kSecondsPerLevel)
                      : fmt::format("the mode was not on screen after {:g} s", kSecondsPerLevel));
    }
}

void LevelGoal::Fail(std::string why) {
    // A goal already reached cannot turn into a failure either.
    if (Finished()) {
        return;
    }
    const std::string where =
        started_ ? fmt::format("at level {}", level_) : std::string("before its first level");
    const std::string progress =
        levels_ ? fmt::format(" ({} of {} levels won)", LevelsWon(), *levels_) : std::string();
    failure_ = fmt::format("--autoplay stopped {}{}: {}", where, progress, why);
}

void LevelGoal::EndRun() {
    if (levels_ && !Finished()) {
        Fail("the run ended first");
    }
}

}  // namespace kelvadon
