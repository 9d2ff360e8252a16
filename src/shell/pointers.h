// The players' pointers as the main loop handles them: put on the boat,
// hidden and drawn around screens and scrolls.
#pragma once

#include "shell/game.h"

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

}  // namespace tw
