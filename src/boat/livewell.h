// The livewell: its aerator and the look inside.
#pragma once

#include "shell/game.h"

namespace tw {

// Aerator on or off.
void ToggleAerator(Game& g);
// Look into the angler's livewell.
void ShowLivewell(Game& g, Angler who);

}  // namespace tw
