// The computer field and the standings.
#pragma once

#include "shell/game.h"

namespace tw {

// The standings of the whole field.
void ShowFieldStandings(Game& g);

}  // namespace tw
