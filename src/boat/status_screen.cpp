#include "boat/status_screen.h"

namespace tw {

// Not built yet: these do nothing.
void ShowStatus(Game&, Angler) {}
void ToggleLcd(Game&) {}
void SwitchLcdOn(Game&) {}
void SwitchLcdOff(Game&) {}
void ToggleSound(Game&) {}
void DrawSoundIndicator(Game&) {}
void DrawDepthGraph(Game&) {}

}  // namespace tw
