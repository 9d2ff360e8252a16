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
#include "platform/result.h"

namespace tw {

// Every saved field within the values it may hold, judged by itself as the
// list of fields gives them (tournament/saved_fields.h); a failure names
// the first one outside, in words for the player ("the boat's position").
Status CheckFieldRanges(const GameState& s);

// Every item of the state possible: first the fields one by one
// (CheckFieldRanges), then the values that must agree with each other; a
// failure names the first impossible item, in words for the player. What
// the save leaves out (the pointer devices, the lake list, the terrain
// table) is not looked at: a restore keeps it as it is.
Status CheckPossibleValues(const GameState& s);

// A lake file name a saved game may name: a plain name of the game
// directory (no directory parts) ending in ".map", in any case.
bool IsLakeFileName(std::string_view name);

}  // namespace tw
