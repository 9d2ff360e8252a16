// Part of Tarnwick, under the MIT licence (see LICENSE).
// The boss screen: a plain directory listing over the whole screen, for
// when someone looks over the player's shoulder.
#pragma once

#include "core/game.h"

namespace tw {

// The boss screen alone: a plain directory listing until a key is pressed.
// The setup screen draws itself again afterwards.
void ShowBossScreen(Game& g);
// The boss screen in play, then the whole game screen drawn again,
// including the boat's arrival in its cell once more.
void BossScreen(Game& g);

}  // namespace tw
