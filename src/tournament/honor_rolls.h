// The two honor rolls.
#pragma once

#include "shell/game.h"

namespace tw {

// Make sure the record files exist.
void PrepareHonorRollFiles(Game& g);
// Show the honor rolls.
void ShowHonorRolls(Game& g);

}  // namespace tw
