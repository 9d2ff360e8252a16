#include "ui/input.h"

#include <cmath>

#include "shell/quit.h"

namespace tw {

int HitTest(int x, int y, int count, const HitRect* table) {
  for (int n = 1; n <= count; ++n) {
    const HitRect& r = table[n - 1];
    if (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) return n;
  }
  return 0;
}

void FlushKeyboard(Game& g) { g.platform.flushKeys(); }

void AnswerCloseRequest(Game& g) {
  if (!g.platform.closeRequested()) return;
  g.platform.clearCloseRequest();
  ConfirmQuit(g);
}

void IdleForInput(Game& g, int timeoutMs) {
  AnswerCloseRequest(g);
  g.platform.idle(timeoutMs);
  AnswerCloseRequest(g);
}

uint8_t ReadKey(Game& g, bool* extended) {
  while (!g.platform.keyPressed()) IdleForInput(g, 100);
  uint8_t key = g.platform.readKey();
  bool isExtended = key == 0;
  if (isExtended) key = g.platform.readKey();
  if (extended) *extended = isExtended;
  return key;
}

void WaitForInput(Game& g) {
  ScreenState& sc = g.state.screen;
  sc.escPressed = false;
  sc.mouse.buttonsNow = sc.mouse.buttonsBefore = 0;
  sc.joystick.buttonsNow = 0;
  bool joystickPressed = false;
  for (;;) {
    if (g.state.setup.mainUsesMouse) {
      MouseReading m = g.platform.mouseRead();
      sc.mouse.buttonsNow = m.buttons;
      sc.mouse.shape = m.x < 115 ? 2 : 3;
      if (sc.mouse.buttonsNow != sc.mouse.buttonsBefore) {
        sc.mouse.buttonsBefore = sc.mouse.buttonsNow;
        // The press ends the wait only once the buttons change again.
        while (g.platform.mouseRead().buttons == sc.mouse.buttonsBefore) IdleForInput(g, 20);
        sc.mouse.buttonsNow = g.platform.mouseRead().buttons;
      }
    }
    if (g.state.setup.partnerUsesJoystick && g.platform.joystickButtons() != 0) {
      while (g.platform.joystickButtons() != 0) IdleForInput(g, 20);
      joystickPressed = true;
    }
    if (g.platform.keyPressed() || sc.mouse.buttonsNow != sc.mouse.buttonsBefore ||
        joystickPressed)
      break;
    IdleForInput(g, 20);
  }
  if (g.platform.keyPressed()) {
    sc.lastKey = ReadKey(g);
    if (sc.lastKey == 27) sc.escPressed = true;
  }
}

void PollJoystick(Game& g) {
  JoystickState& j = g.state.screen.joystick;
  j.buttonsNow = g.platform.joystickButtons();
  JoystickReading raw = g.platform.joystickPosition();
  int x = static_cast<int>(std::lround(raw.x * j.scaleX)) - j.offsetX;
  int y = static_cast<int>(std::lround(raw.y * j.scaleY)) - j.offsetY;
  if (std::abs(x - j.crosshair.x) < 6 && std::abs(y - j.crosshair.y) < 6) return;
  if (j.crosshairDrawn) HideCrosshair(g);
  j.crosshair = {x, y};
  if (!j.crosshairDrawn) DrawCrosshair(g);
}

// The pointer pictures are drawn by the input-device screens still to come;
// until then the pointers move without a picture.
void DrawCrosshair(Game& g) { g.state.screen.joystick.crosshairDrawn = true; }
void HideCrosshair(Game& g) { g.state.screen.joystick.crosshairDrawn = false; }

void DrawSprite(Game& g, int x, int y, int shape) {
  MouseState& m = g.state.screen.mouse;
  m.sprite = {x, y};
  m.shape = shape;
  m.spriteDrawn = true;
}

void MoveSprite(Game& g, int x, int y, int, int, int shape) { DrawSprite(g, x, y, shape); }
void HideSprite(Game& g) { g.state.screen.mouse.spriteDrawn = false; }

void DrawMainMark(Game&) {}
void HideMainMark(Game&) {}
void DrawPartnerMark(Game&) {}
void HidePartnerMark(Game&) {}

void CalibrateJoystick(Game&) {}

}  // namespace tw
