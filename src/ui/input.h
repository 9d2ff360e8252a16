// The input services: keyboard flush and wait, the keyboard players' cursor
// marks, the mouse sprite, the joystick crosshair and the hit test.
#pragma once

#include <cstdint>

#include "shell/game.h"

namespace tw {

struct HitRect {
  int16_t x1, x2, y1, y2;
};

// 1-based number of the first rectangle holding (x, y); 0 for none.
int HitTest(int x, int y, int count, const HitRect* table);

void FlushKeyboard(Game& g);
// Wait up to timeoutMs for input, answering a request to close the window
// with the quit question.
void IdleForInput(Game& g, int timeoutMs);
void AnswerCloseRequest(Game& g);
// Wait for a key, a mouse click or a joystick press; a key goes to LastKey.
void WaitForInput(Game& g);
// Read one key as the game stores it: a plain key's character, or for an
// extended key (first byte 0) the second byte, with *extended set.
uint8_t ReadKey(Game& g, bool* extended = nullptr);

// Joystick: read buttons and position and move the crosshair.
void PollJoystick(Game& g);
void DrawCrosshair(Game& g);
void HideCrosshair(Game& g);

// Mouse sprite.
void DrawSprite(Game& g, int x, int y, int shape);
void MoveSprite(Game& g, int x, int y, int oldX, int oldY, int shape);
void HideSprite(Game& g);

// Keyboard players' cursor marks.
void DrawMainMark(Game& g);
void HideMainMark(Game& g);
void DrawPartnerMark(Game& g);
void HidePartnerMark(Game& g);

void CalibrateJoystick(Game& g);

}  // namespace tw
