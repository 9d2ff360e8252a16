// The map area: the visible part of the lake and its scrolling.
#pragma once

#include "shell/game.h"

namespace tw {

// Scroll the picture: 2 down, 4 left, 6 right, 8 up.
void ScrollMap(Game& g, char key);
// Find the weigh-in flag and set the view on it.
void LocateWeighInFlag(Game& g);
// Draw the whole map area.
void DrawMapArea(Game& g);

}  // namespace tw
