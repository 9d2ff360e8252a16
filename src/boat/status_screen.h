// Part of Tarnwick, under the MIT licence (see LICENSE).
// The equipment status screen, the depth finder and the sound switch.
#pragma once

#include "core/game.h"

namespace tw {

// The angler's equipment status.
void ShowStatus(Game& g, Angler who);
// Depth finder on or off.
void ToggleLcd(Game& g);
// Depth finder on.
void SwitchLcdOn(Game& g);
// Depth finder off.
void SwitchLcdOff(Game& g);
// Sound on or off.
void ToggleSound(Game& g);
// The sound row of the left panel, keeping SoundOn.
void DrawSoundIndicator(Game& g);
// The depth finder's graph.
void DrawDepthGraph(Game& g);

}  // namespace tw
