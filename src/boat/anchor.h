// Part of Tarnwick, under the MIT licence (see LICENSE).
// The anchor and the life jackets.
//
// The anchor is lowered and raised by command and is lost when it is left
// down under the outboard; while it is down the boat does not drift. Each
// angler wears a life jacket or not; running the outboard without one can
// bring a citation. The consequences are checked on every arrival of the
// boat in a cell.
#pragma once

#include "core/game.h"

namespace tw {

// Life jacket on or off, for that angler alone.
void ToggleJacket(Game& g, Angler who);
// Lower the anchor when it is up, otherwise raise it.
void ToggleAnchor(Game& g);
void LowerAnchor(Game& g);
void RaiseAnchor(Game& g);

// On arrival, after the incidents: the anchor lost under the outboard, the
// citation for running the outboard without a life jacket, and paddling
// with the anchor down.
void CheckAnchorAndJackets(Game& g);

}  // namespace tw
