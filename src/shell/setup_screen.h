// The setup screen and its choices file.
#pragma once

#include "shell/game.h"

namespace tw {

// Read the setup choices file when there is one.
void ReadSetupChoices(Game& g);

}  // namespace tw
