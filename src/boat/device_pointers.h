// The mouse sprite and the joystick crosshair taken off the screen and put
// back around drawing under them. The keyboard players' marks are left to
// the caller: the main loop already lifts them around every boat move.
#pragma once

#include "shell/game.h"
#include "ui/input.h"

namespace tw {

inline void HideDevicePointers(Game& g) {
  ScreenState& sc = g.state.screen;
  if (sc.mouse.spriteDrawn) HideSprite(g);
  if (sc.joystick.crosshairDrawn) HideCrosshair(g);
}

inline void RedrawDevicePointers(Game& g) {
  ScreenState& sc = g.state.screen;
  if (g.state.setup.mainUsesMouse && !sc.mouse.spriteDrawn)
    DrawSprite(g, sc.mouse.sprite.x, sc.mouse.sprite.y, sc.mouse.shape);
  if (g.state.setup.partnerUsesJoystick && !sc.joystick.crosshairDrawn) DrawCrosshair(g);
}

}  // namespace tw
