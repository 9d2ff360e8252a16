// The mouse sprite and the joystick crosshair taken off the screen and put
// back around drawing under them. The keyboard players' marks are left to
// the caller: the main loop already lifts them around every boat move.
#pragma once

#include "shell/game.h"
#include "ui/input.h"

namespace tw {

// Which pointers were taken off, so that only those go back.
struct HiddenPointers {
  bool sprite = false, crosshair = false;
};

inline HiddenPointers HideDevicePointers(Game& g) {
  ScreenState& sc = g.state.screen;
  HiddenPointers hidden{sc.mouse.spriteDrawn, sc.joystick.crosshairDrawn};
  TakeOffDevicePointers(g);
  return hidden;
}

// Puts back what was taken off and is not on the screen again already (a
// message box in between puts the pointers back itself).
inline void RestoreDevicePointers(Game& g, HiddenPointers hidden) {
  ScreenState& sc = g.state.screen;
  if (hidden.sprite && !sc.mouse.spriteDrawn)
    DrawSprite(g, sc.mouse.sprite.x, sc.mouse.sprite.y, sc.mouse.shape);
  if (hidden.crosshair && !sc.joystick.crosshairDrawn) DrawCrosshair(g);
}

}  // namespace tw
