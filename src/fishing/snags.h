// Part of Tarnwick, under the MIT licence (see LICENSE).
// Snags: the lure hanging up on what lies under it.
#pragma once

#include "core/game.h"

namespace tw {

// At the start of every retrieve step: may hang the lure up, which sets
// CastAborted and ends the cast.
void SnagCheck(Game& g, Angler who);

}  // namespace tw
