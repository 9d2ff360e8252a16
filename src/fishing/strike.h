// The fish in the lake and the strike.
#pragma once

#include "shell/game.h"

namespace tw {

// Distribute the day's fish over the lake.
void StockLake(Game& g);
// Whether a fish of the lure's cell takes the angler's bait: sets or clears
// the angler's StrikeFlag.
void StrikeTest(Game& g, Angler who);

}  // namespace tw
