// The fish in the lake and the strike.
#pragma once

#include "shell/game.h"

namespace tw {

// Distribute the day's fish over the lake.
void StockLake(Game& g);

}  // namespace tw
