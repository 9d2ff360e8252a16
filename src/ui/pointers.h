// Part of Tarnwick, under the MIT licence (see LICENSE).
// The players' pointers on the screen: the mouse sprite, the joystick
// crosshair that follows the stick, the keyboard players' cursor marks, and
// how they are taken off and put back around drawing under them, around
// screens and scrolls, and put on the boat.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

namespace tw {

// --- Mouse sprite -----------------------------------------------------------

constexpr int kSpriteWidth = 12;
constexpr int kSpriteHeight = 16;
constexpr int kHandShape = 2;   // over the left panel
constexpr int kArrowShape = 3;  // everywhere else
constexpr int kLeftPanelEdge = 115;

// Rows of 16 bytes, of which the first 12 are drawn; 0 is transparent, any
// other value the colour of the pixel. The hot spot is the top-left pixel.
using SpriteShape = std::array<std::array<uint8_t, 16>, kSpriteHeight>;
const SpriteShape& SpriteShapeTable(int shape);

// The shape for a pointer at x: the hand left of x = 115, the arrow from it.
int MouseShapeAt(int x);

// Save the 12 x 16 block at (x, y) and draw the shape over it.
void DrawSprite(Game& g, int x, int y, int shape);
// Put the saved block back at the old place, then draw at the new one.
void MoveSprite(Game& g, int x, int y, int oldX, int oldY, int shape);
// Put the saved block back under the sprite's position.
void HideSprite(Game& g);

// --- Joystick crosshair -----------------------------------------------------

// Read the buttons and position; the crosshair follows moves of 6 pixels or
// more in either axis. Its position is kept unclamped for the hit tests.
void PollJoystick(Game& g);
// Where the crosshair is drawn for a position: clamped to x 14..630,
// y 14..340.
Point CrosshairDrawPosition(Point p);
void DrawCrosshair(Game& g);
void HideCrosshair(Game& g);

// --- Keyboard players' cursor marks -----------------------------------------

// A 7 x 7 yellow cross at the angler's pointer over a saved block. The
// partner's mark takes the mouse sprite off while it draws and puts it back
// afterwards.
void DrawMainMark(Game& g);
void HideMainMark(Game& g);
void DrawPartnerMark(Game& g);
void HidePartnerMark(Game& g);
// The screen under the marks was wiped: nothing of theirs is left on it to
// take off.
void ForgetCursorMarks(Game& g);

// --- Drawing under the pointers ---------------------------------------------

// A screen rectangle, both ends included.
struct ScreenArea {
  int x1, y1, x2, y2;
};

// The pointers taken off, lowest first.
struct LiftedPointers {
  std::array<uint8_t, 4> lowestFirst{};
  int count = 0;
};

// Takes off every pointer over the area, and every pointer lying over one of
// those, the topmost first. Drawing in the area then cannot leave a pointer
// holding an old picture of what was beneath it.
LiftedPointers LiftPointersOver(Game& g, ScreenArea area);
// Draws them again in the order they lay, each over what is beneath it now.
void PutBackPointers(Game& g, const LiftedPointers& lifted);
// Takes every pointer on the screen off, the topmost first.
void TakeOffAllPointers(Game& g);
// Takes the mouse sprite and the joystick crosshair off, the topmost first;
// the keyboard marks stay.
void TakeOffDevicePointers(Game& g);

// Draw in the area with the pointers over it taken off meanwhile; a drawing
// that no pointer overlaps changes nothing of theirs.
template <typename Drawing>
void DrawUnderPointers(Game& g, ScreenArea area, Drawing drawing) {
  const LiftedPointers lifted = LiftPointersOver(g, area);
  drawing();
  PutBackPointers(g, lifted);
}

// --- Pointers around screens and scrolls -----------------------------------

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

// The mouse sprite and the joystick crosshair of the devices in play drawn
// wherever they are not on the screen already.
void PutDevicePointersOn(Game& g);

// Puts back what was taken off and is not on the screen again already (a
// message box in between puts the pointers back itself).
inline void RestoreDevicePointers(Game& g, HiddenPointers hidden) {
  ScreenState& sc = g.state.screen;
  if (hidden.sprite && !sc.mouse.spriteDrawn)
    DrawSprite(g, sc.mouse.sprite.x, sc.mouse.sprite.y, sc.mouse.shape);
  if (hidden.crosshair && !sc.joystick.crosshairDrawn) DrawCrosshair(g);
}

}  // namespace tw
