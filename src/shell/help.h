// Part of Tarnwick, under the MIT licence (see LICENSE).
// The command reference: every key of the game on a card over the map.
#pragma once

#include "core/game.h"

namespace tw {

// The command reference: every key of the game in the small dot font, until
// a key, a mouse click or a joystick button.
void ShowCommandReference(Game& g);

}  // namespace tw
