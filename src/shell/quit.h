// Part of Tarnwick, under the MIT licence (see LICENSE).
// The quit confirmation.
#pragma once

#include "core/game.h"

namespace tw {

// Ask whether to quit (not after a weigh-in, when the tournament's end asks
// it) and end the program with exit code 0 when confirmed; otherwise return.
void ConfirmQuit(Game& g);

// The shell's answers to what the parts below it ask (ShellHooks): to be
// done once for every game, before it plays.
void InstallShellHooks(Game& g);

}  // namespace tw
