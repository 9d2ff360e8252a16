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

// The first impossible item of the state, in words for the player ("the
// boat's position"); empty when every item is possible. Items that belong
// to the running program rather than to the game (the pointer devices, the
// lake list, the terrain table) are not looked at: a restore keeps them.
std::string FindImpossibleValue(const GameState& s);

// A lake file name a saved game may name: a plain name of the game
// directory (no directory parts) ending in ".map", in any case.
bool IsLakeFileName(std::string_view name);

}  // namespace tw
