// The side panels and the top bar's labels.
#pragma once

#include "shell/game.h"

namespace tw {

// Both side panels.
void DrawSidePanels(Game& g);
// The indicators of the panels.
void DrawPanelIndicators(Game& g);

}  // namespace tw
