// Lake files, the tile pictures and the terrain model.
#pragma once

#include "shell/game.h"

namespace tw {

// Read the tile pictures into their buffers.
void LoadTilePictures(Game& g);
// Build the depth grid from the map.
void ComputeDepthModel(Game& g);
// Put the boat next to the weigh-in flag.
void PlaceBoatAtFlag(Game& g);

}  // namespace tw
