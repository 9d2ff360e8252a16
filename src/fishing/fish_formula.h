// Part of Tarnwick, under the MIT licence (see LICENSE).
// The fish formula: a shot of scent on the bait of the rod in hand that
// makes fish more eager for the next seven casts, from the intermediate
// level up. The casts count it down; losing the bait on the bank ends it.
#pragma once

#include "core/game.h"

namespace tw {

constexpr int kFormulaCasts = 7;

// A shot for whoever the actor flags name, the main player, the partner or
// both. Without a rod in hand or a bait on it nothing is added for anyone.
void FishFormula(Game& g);

}  // namespace tw
