// Part of Tarnwick, under the MIT licence (see LICENSE).
// Where the soak player steers and casts: the way over open water to a cell
// of the lake, and a spot within the rod's reach to throw at.
#pragma once

#include <optional>

#include "core/game_state.h"
#include "lake/lake_files.h"
#include "soak/dice.h"

namespace tw::soak {

// The move key ('Q', 'W', 'E', 'A', 'D', 'Z', 'X' or 'C') of the first step
// of a shortest way over water from the boat to the cell; nothing when no
// way leads there or the boat is there already.
std::optional<char> FirstStepToward(const GameState& s, MapCell target);
// The same toward any cell near enough to the weigh-in flag to weigh in.
std::optional<char> FirstStepTowardTheFlag(const GameState& s);

// A cell of open water in the lake to head for, with fish in it when the
// day's stocking left any in the view and `fish` asks for them.
std::optional<MapCell> CellToHeadFor(Dice& dice, const GameState& s, bool fish);

// A screen pixel to cast at: usually open water within the rod's reach and
// on the angler's side of the boat, over fish when there are any; now and
// then anywhere at all, so the refusals get their turn.
Point CastTarget(Dice& dice, const GameState& s, Angler who);

}  // namespace tw::soak
