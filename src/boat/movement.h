// The boat's moves over the map: eight directions, ahead, back and rotation.
#pragma once

#include "shell/game.h"

namespace tw {

// One cell in the direction of the key (Q W E A D Z X C).
void MoveBoat(Game& g, char key);
// One cell along the heading.
void MoveBoatAhead(Game& g);
// One cell against the heading.
void MoveBoatBack(Game& g);
// Turn an eighth; LastKey (Ctrl-Left or Ctrl-Right) gives the sense.
void RotateBoat(Game& g);
// The boat's picture over the map.
void DrawBoat(Game& g);
// The boat has come into its cell: draw it and check the cell.
void ArriveInCell(Game& g);

}  // namespace tw
