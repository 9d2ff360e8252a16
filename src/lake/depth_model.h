// Part of Tarnwick, under the MIT licence (see LICENSE).
// The depth model: the lake's depth grid worked out from its map, each
// character's own depth and, for open water, depths that fall away from
// the shore.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "lake/lake_files.h"

namespace tw {

// The built-in depth of each map character in feet; kUnresolvedDepth for
// open water. Characters outside 32..127 count as dry land.
uint8_t DepthByChar(char c);

// Build the depth grid from the map: its four passes in order.
void ComputeDepthModel(Game& g);
void DepthsFromCharacters(Game& g);
void ShoreDepths(Game& g);
void FillDepths(Game& g);
void SmoothDepths(Game& g);
// Whether the depth model can give a cell of this map character this depth:
// the character's own depth, or for open water anything from the shallows
// beside the shore down to the deepest water.
bool DepthFitsCharacter(char c, int depth);

}  // namespace tw
