// The fight with a hooked fish, and its landing.
#pragma once

#include "shell/game.h"

namespace tw {

// Fight the fish that struck at the angler's pointer.
void FightFish(Game& g, Angler who);

}  // namespace tw
