#pragma once

#include <cstddef>
#include <span>
#include <vector>

// The pick order of a later clip-reward pop-up, over candidates already shuffled: a cycle of
// five steps looks for the first remaining candidate whose reward time is 0, 1, 2, 3 and more
// than 3, taking it when there is one. The step for reward time 1 may take two candidates in
// a row on the first pass and one on every later pass. The cycle stops once `room` candidates
// are taken or none is left. Returns positions in `rewardTimes`, in the order taken.
std::vector<std::size_t> CyclePicksByRewardTime(std::span<const int> rewardTimes, std::size_t room);
