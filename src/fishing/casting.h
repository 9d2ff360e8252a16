// Casting toward the pointer.
#pragma once

#include "shell/game.h"

namespace tw {

// Cast toward the angler's pointer.
void CastCommand(Game& g, Angler who);

}  // namespace tw
