// The input services: keyboard flush and wait, the keyboard players' cursor
// marks, the mouse sprite, the joystick crosshair, the hit test and the
// joystick calibration.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"

namespace tw {

// A screen rectangle of a command table, both ends included.
struct HitRect {
  int16_t x1, x2, y1, y2;
};

// 1-based number of the first rectangle holding (x, y); 0 for none.
int HitTest(int x, int y, int count, const HitRect* table);

// --- Keyboard and waiting ---------------------------------------------------

void FlushKeyboard(Game& g);
// Wait up to timeoutMs for input, answering a request to close the window
// with the quit question.
void IdleForInput(Game& g, int timeoutMs);
void AnswerCloseRequest(Game& g);
// Wait for a key, a mouse click or a joystick press. A key goes to LastKey;
// a mouse press ends the wait only when the buttons change again (usually
// the release), a joystick press only when every button is let go. ESC in
// LastKey, read now or left from before, sets EscPressed.
void WaitForInput(Game& g);
// Read one key as the game stores it: a plain key's character, or for an
// extended key (first byte 0) the second byte, with *extended set.
uint8_t ReadKey(Game& g, bool* extended = nullptr);
// For a screen opened by a click or a joystick press: wait until the press
// the game last read has been let go, then take every button as up, so that
// the screen's own wait starts from nothing held and the opening press
// cannot close it. After a key nothing is held and nothing is waited for.
void AwaitPointerRelease(Game& g);

// --- Pointer devices --------------------------------------------------------

// What the setup screen does each time it is shown: takes the joystick as
// present when its position reads other than (0, 0) and starts the crosshair
// from the raw reading; resets the mouse and, when it is there, sets its
// range and puts it and the sprite at (115, 16).
void SetUpPointerDevices(Game& g);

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

// --- Calibration ------------------------------------------------------------

// Shift-F2: the partner holds the stick to the upper left, then to the lower
// right; the offsets and scales follow from the readings.
void CalibrateJoystick(Game& g);

}  // namespace tw
