// The fish formula.
#pragma once

#include "shell/game.h"

namespace tw {

// Use the fish formula for the acting angler.
void FishFormula(Game& g);

}  // namespace tw
