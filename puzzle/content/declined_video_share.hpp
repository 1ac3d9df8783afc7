#pragma once

#include <vector>

#include "puzzle/content/stroke_autoplay.hpp"

// The share (0 to 1) of a level's items that strokes can place while the drawers marked in
// `locked` stay shut: what a player who declines every drawer video can reach. Baskets whose
// items fit nowhere are passed over, as a player would. It is the better of two plays: the
// largest items first over all open drawers, and the smallest first, one drawer at a time.
double DeclinedVideoShare(const std::vector<const BoxTemplateData*>& drawers,
                          const std::vector<bool>& locked,
                          const std::vector<AutoplayBasket>& baskets,
                          const PlacementTuning& tuning);
