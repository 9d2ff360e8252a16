// Part of Tarnwick, under the MIT licence (see LICENSE).
// The quit question asked from below the shell: the window's close
// request, the end of a timed-out day and the saved game's Q all ask it
// through the hook the shell installs.
#pragma once

#include "core/game.h"

namespace tw {

// Ask whether to quit; ends the program when confirmed. Without a shell
// (a test of one part of the game alone) there is no question to ask, and
// the program ends as a confirmed quit would.
void AskToQuit(Game& g);

}  // namespace tw
