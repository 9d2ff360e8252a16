// Lake choice, the entry form and the partner's entry.
#pragma once

#include "shell/game.h"

namespace tw {

// Setup screen, lake load and entry form of the first start.
void RunFirstEntry(Game& g);
// Setup screen, lake reload and partner entry; may restore the saved game.
void ChangeLake(Game& g);

}  // namespace tw
