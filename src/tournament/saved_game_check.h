// Part of Tarnwick, under the MIT licence (see LICENSE).
// The checks a restored game passes before any of it is used: every flag,
// index, count, enum and text length of the state record within what the
// game can hold, the values that belong together as a day of play leaves
// them (the livewell and its count, the clock and the seconds used, the
// boat on the water of the saved map, the depths and fish the map allows),
// and the lake file a plain name of the game directory.
#pragma once

#include <string>
#include <string_view>

#include "core/game_state.h"

namespace tw {

// The first saved field outside the values it may hold, judged by itself
// as the list of fields gives them (tournament/saved_fields.h), in words
// for the player ("the boat's position"); empty when every one is within.
std::string FindOutOfRangeField(const GameState& s);

// The first impossible item of the state, in words for the player: first
// the fields one by one (FindOutOfRangeField), then the values that must
// agree with each other; empty when every item is possible. What the save
// leaves out (the pointer devices, the lake list, the terrain table) is
// not looked at: a restore keeps it as it is.
std::string FindImpossibleValue(const GameState& s);

// A lake file name a saved game may name: a plain name of the game
// directory (no directory parts) ending in ".map", in any case.
bool IsLakeFileName(std::string_view name);

}  // namespace tw
