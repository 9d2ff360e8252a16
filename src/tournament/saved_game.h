// The saved game.
#pragma once

#include "shell/game.h"

namespace tw {

// Save the day.
void SaveGame(Game& g);

}  // namespace tw
