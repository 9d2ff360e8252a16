#include "shell/side_panels.h"

namespace tw {

// Not built yet: these do nothing.
void DrawSidePanels(Game&) {}
void DrawPanelIndicators(Game&) {}

}  // namespace tw
