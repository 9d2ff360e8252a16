// The rod box.
#pragma once

#include "shell/game.h"

namespace tw {

// Choose the rod in hand.
void RodBox(Game& g, Angler who);
// The rod box at the start of a day.
void ResetRodBox(Game& g);

}  // namespace tw
