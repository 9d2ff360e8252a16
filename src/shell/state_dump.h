// Part of Tarnwick, under the MIT licence (see LICENSE).
// The game state as one JSON object, for headless runs and their checks.
#pragma once

#include <string>

#include "core/game_state.h"

namespace tw {

std::string StateDumpJson(const GameState& s);

}  // namespace tw
