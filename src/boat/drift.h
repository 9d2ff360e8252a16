// Part of Tarnwick, under the MIT licence (see LICENSE).
// The wind's drift of an unanchored boat while the anglers cast.
#pragma once

#include "core/game.h"

namespace tw {

// After a cast whose lure came back to the boat: the wind may push the boat
// one cell downwind.
void CheckDrift(Game& g);

}  // namespace tw
