// Part of Tarnwick, under the MIT licence (see LICENSE).
// Collisions and incidents on the water.
//
// Whenever the boat arrives in a cell (a move or a drift) the cell is checked
// for hazards: dry ground, rocks, a stump, a boat dock, another boat, a NO
// WAKE sign and a submerged log. Whether an incident happens is never left
// to chance: entering such a cell always triggers it, and chance only sets
// some of the minutes lost. Every incident shakes the screen, costs both
// anglers time, may cost the main player money, and leaves the boat hung
// up. Nearby fishermen free a boat that stays stuck through five refused
// moves.
#pragma once

#include <optional>

#include "core/game.h"
#include "lake/lake_files.h"

namespace tw {

// The hazards of the boat's cell, in their fixed order; called on arrival
// after the move's own time has been charged.
void CheckIncidents(Game& g);

// The shock that opens every incident: the screen shifted sideways with
// "CRUNCH!" over it, flipped with the real one fifteen times, and the crash
// tune when the sound is on.
void CrunchEffect(Game& g);

// Nearby fishermen push a hung-up boat into the nearest water cell they can
// find; called by the fifth refused move in a row.
void RescueBoat(Game& g);

// The cell the fishermen push the boat into: the first qualifying neighbour
// in the order east, west, north, south, north-east, north-west, south-east,
// south-west, otherwise the nearest qualifying cell further out. Only water
// cells inside the map view qualify. None when there is no such cell.
std::optional<MapCell> RescueCell(const GameState& s);

}  // namespace tw
