// The quit confirmation.
#pragma once

#include "shell/game.h"

namespace tw {

// Ask whether to quit; ends the program when confirmed, otherwise returns.
void ConfirmQuit(Game& g);

}  // namespace tw
