// The quit confirmation.
#pragma once

#include "shell/game.h"

namespace tw {

// Ask whether to quit (not after a weigh-in, when the tournament's end asks
// it) and end the program with exit code 0 when confirmed; otherwise return.
void ConfirmQuit(Game& g);

}  // namespace tw
