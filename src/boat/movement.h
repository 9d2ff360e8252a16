// Part of Tarnwick, under the MIT licence (see LICENSE).
// The boat's moves over the map: eight directions, ahead, back and rotation.
//
// The boat moves one cell per command and only under some propulsion.
// Every move costs fishing time and fuel or battery. A boat that has just
// had an incident is hung up and may only back out the way it came. At the
// edge of the view a move command scrolls the map instead of moving the boat.
#pragma once

#include "core/game.h"

namespace tw {

// The compass directions in heading order, north clockwise to north-west.
struct BoatDirection {
  char key;  // the move key (upper case)
  int columnStep, rowStep;
  char backingOut;  // the key that, as the last move, lets a hung-up boat go
};
const BoatDirection& DirectionOfHeading(Heading heading);

// One cell in the direction of the key (Q W E A D Z X C).
void MoveBoat(Game& g, char key);
// One cell along the heading.
void MoveBoatAhead(Game& g);
// One cell against the heading.
void MoveBoatBack(Game& g);
// Turn an eighth; LastKey (Ctrl-Left or Ctrl-Right) gives the sense.
void RotateBoat(Game& g);

// At the view's edge in the direction of travel the view scrolls, or the
// end of the map is reported; true when that used the command up.
bool CheckViewEdge(Game& g, Heading direction);

// The boat's picture over its cell's tile, and the tile put back. The
// pointers over the cell come off meanwhile, so that each keeps the cell as
// it is now beneath it.
void DrawBoat(Game& g);
void EraseBoat(Game& g);
// The boat's picture put straight over the screen, pointers and all, as the
// main loop does on every pass: a pointer over the boat shows the boat in
// it. What the pointers keep beneath them already holds the boat.
void DrawBoatOverPointers(Game& g);
// The boat has come into its cell: draw it, pay for the step and check the
// cell.
void ArriveInCell(Game& g);

// The refusals: hung up, and nothing to move the boat with.
void ReportStuck(Game& g);
void ReportNoPropulsion(Game& g);

}  // namespace tw
