// Part of Tarnwick, under the MIT licence (see LICENSE).
// The contour map of the whole lake: one small square per cell, coloured by
// depth, with the boat and the weigh-in flag blinking.
#pragma once

#include "core/game.h"

namespace tw {

// The square's colour for a depth in feet.
int DepthColour(int depth);

// Show the lake by depth until a key or a mouse button; 15 seconds to each
// angler.
void ShowContourMap(Game& g);

}  // namespace tw
