// The tackle box.
#pragma once

#include "shell/game.h"

namespace tw {

// Choose a bait and a colour for the rod in hand.
void TackleBox(Game& g, Angler who);
// The tackle box at the start of a day.
void ResetTackleBox(Game& g);

}  // namespace tw
