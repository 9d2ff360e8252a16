// Part of Tarnwick, under the MIT licence (see LICENSE).
// Casting toward the pointer: the checks before the throw, the throw with its
// mishaps, and the retrieve of the lure toward the boat in 4-pixel steps.
#pragma once

#include <vector>

#include "core/game.h"

namespace tw {

// Cast toward the angler's pointer.
void CastCommand(Game& g, Angler who);

// The screen pixel at the centre of the boat's map cell.
Point BoatCentre(const GameState& s);
// How far the angler's rod in hand throws: its reach, less 8 with the life
// jacket on, less 4 for a novice, plus 4 for a professional.
int CastReachFor(const GameState& s, Angler who);
// Whether a cast from `centre` to `target` lands behind the main player's
// end of the boat (the rear) or in front of the partner's (the front), for
// the boat's heading.
bool SectorRefused(Angler who, Heading heading, Point centre, Point target);
// Sets the angler's too-far and sector-refused flags for his pointer and
// gives the distance of the pointer from the boat centre.
double CastChecks(Game& g, Angler who);

// Where the lure lies after each step of the retrieve from `target` toward
// `centre`; it stops 2 to 6 pixels short of the centre.
std::vector<Point> RetrievePath(Point centre, Point target);

// The fishing line in XOR from the boat centre to the angler's pointer, and
// its removal.
void DrawLine(Game& g, Angler who);
void EraseLine(Game& g, Angler who);
// The reel's whine: a rising run of short tones, when the sound is on.
void ReelSound(Game& g);

}  // namespace tw
