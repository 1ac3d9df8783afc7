#pragma once

#include <vector>

// Coin arithmetic. A purse read from a tampered store may sit near the integer limit, so sums
// and products stop at the limits instead of wrapping round.
int SaturatingAdd(int a, int b);
int SaturatingMultiply(int a, int b);

// How a flight of `amount` coins is carried by `pictures` coin pictures, in launch order: every
// picture but the last carries min(per, rest - per) of what is left (per = amount / pictures,
// at least 1), the last carries the rest. The parts always add up to `amount`; a picture may
// carry 0. No pictures: no parts.
std::vector<int> SplitCoins(int amount, int pictures);
