// Picture files.
#pragma once

#include "shell/game.h"

namespace tw {

// The title picture, palette first.
void ShowTitlePicture(Game& g);

}  // namespace tw
