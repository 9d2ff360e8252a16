// Part of Tarnwick, under the MIT licence (see LICENSE).
// The main loop of a day: poll the joystick, the keyboard and the mouse and
// hand each command to its handler.
#pragma once

#include "core/game.h"

namespace tw {

// Runs passes until the day is over (time-out) or the anglers weighed in.
void RunMainLoop(Game& g);
// One pass; true when it found input to act on.
bool MainLoopPass(Game& g);

}  // namespace tw
