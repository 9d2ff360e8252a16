// Part of Tarnwick, under the MIT licence (see LICENSE).
// The rod box: each angler takes one of his eight rods in hand.
#pragma once

#include "core/game.h"
#include "fishing/tackle_box.h"

namespace tw {

// Choose the rod in hand. Whatever ends the box, the rod highlighted last is
// the one in hand; changing rods costs 15 seconds.
void RodBox(Game& g, Angler who);
// The rod box at the start of a day: no rod in hand.
void ResetRodBox(Game& g);

// The row of the rod in hand, in the given colours; also sets RodLine.
void DrawRodRow(Game& g, Angler who, RowColours colours);

}  // namespace tw
