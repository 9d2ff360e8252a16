// The players' pointers as the game handles them: put on the boat, hidden
// and drawn around screens and scrolls, and the mouse sprite and the
// joystick crosshair taken off and put back around drawing under them (the
// keyboard players' marks are left to the caller there: the main loop
// already lifts them around every boat move).
#pragma once

#include "core/game.h"
#include "ui/input.h"

namespace tw {

// Both pointers to the centre of the boat's tile column, in the tile row
// directly above the boat's.
void PointersToBoat(Game& g);

// One angler's keyboard cursor mark.
void DrawMark(Game& g, Angler who);
void HideMark(Game& g, Angler who);
// The marks of whoever plays on the keyboard.
void DrawKeyboardMarks(Game& g);
void HideKeyboardMarks(Game& g);
// Keyboard marks, joystick crosshair and mouse sprite.
void HideAllPointers(Game& g);
void DrawAllPointers(Game& g);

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
