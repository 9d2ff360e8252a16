// The contour map of the whole lake.
#pragma once

#include "shell/game.h"

namespace tw {

// Show the lake by depth.
void ShowContourMap(Game& g);

}  // namespace tw
