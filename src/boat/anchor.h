// The anchor and the life jackets.
#pragma once

#include "shell/game.h"

namespace tw {

// Life jacket on or off.
void ToggleJacket(Game& g, Angler who);
// Lower the anchor when it is up, otherwise raise it.
void ToggleAnchor(Game& g);

}  // namespace tw
