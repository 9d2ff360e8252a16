// Help, about, quit and the boss screen.
#pragma once

#include "shell/game.h"

namespace tw {

// The command reference.
void ShowCommandReference(Game& g);
// The about box.
void ShowAbout(Game& g);
// The boss screen.
void BossScreen(Game& g);

}  // namespace tw
