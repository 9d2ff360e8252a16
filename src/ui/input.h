// Part of Tarnwick, under the MIT licence (see LICENSE).
// The input services: keyboard flush and wait, the pointer devices' set-up
// and the hit test of the command tables. The pointers drawn on the screen
// are ui/pointers.h's, the joystick's calibration ui/calibration.h's.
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

// --- Gamepads ------------------------------------------------------------------

// Tells the platform where the game is and who plays with what, so that a
// gamepad's buttons do what they should there (ui/input.cpp).
void SetPadScreen(Game& g, PadScreen screen);

// A screen of its own while it lasts (a box opened from the lake): the pads
// act there as in a list, and as before once it closes.
class PadScreenScope {
 public:
  PadScreenScope(Game& g, PadScreen screen);
  ~PadScreenScope();
  PadScreenScope(const PadScreenScope&) = delete;
  PadScreenScope& operator=(const PadScreenScope&) = delete;

 private:
  Game& g_;
  PadScreen before_;
};

// --- Pointer devices --------------------------------------------------------

// What the setup screen does each time it is shown: takes the joystick as
// present when its position reads other than (0, 0) and starts the crosshair
// from the raw reading; resets the mouse and, when it is there, sets its
// range and puts it and the sprite at (115, 16).
void SetUpPointerDevices(Game& g);

}  // namespace tw
