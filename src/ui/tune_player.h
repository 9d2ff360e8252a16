// Short tunes on the speaker, played in the background on the timer tick.
#pragma once

#include "shell/game.h"

namespace tw {

// Enabled, nothing playing; installs the tick handler.
void InitTunePlayer(Game& g);

}  // namespace tw
