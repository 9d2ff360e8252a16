// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "ui/input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/quit_question.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

int HitTest(int x, int y, int count, const HitRect* table) {
  for (int n = 1; n <= count; ++n) {
    const HitRect& r = table[n - 1];
    if (r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) return n;
  }
  return 0;
}

// --- Keyboard and waiting ---------------------------------------------------

namespace {

constexpr uint8_t kEsc = 27;
constexpr int kWaitPollMs = 20;  // how long a wait sleeps between looks at the devices

}  // namespace

void FlushKeyboard(Game& g) { g.platform.flushKeys(); }

void AnswerCloseRequest(Game& g) {
  if (!g.platform.closeRequested()) return;
  g.platform.clearCloseRequest();
  AskToQuit(g);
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

// Only a press the game has seen is waited out: a press that comes after
// the screen opened is the screen's own input.
void AwaitPointerRelease(Game& g) {
  const SetupState& setup = g.state.setup;
  ScreenState& sc = g.state.screen;
  bool mouseHeld = setup.mainUsesMouse && sc.mouse.buttonsNow != 0;
  bool stickHeld = setup.partnerUsesJoystick && sc.joystick.buttonsNow != 0;
  for (;;) {
    if (mouseHeld) mouseHeld = g.platform.mouseRead().buttons != 0;
    if (stickHeld) stickHeld = g.platform.joystickButtons() != 0;
    if (!mouseHeld && !stickHeld) break;
    IdleForInput(g, kWaitPollMs);
  }
  sc.mouse.buttonsNow = sc.mouse.buttonsBefore = 0;
  sc.joystick.buttonsNow = sc.joystick.buttonsBefore = 0;
}

namespace {

// The mouse part of a wait: a change of the buttons is held until they
// change again, so a press ends the wait with its release.
void WatchMouseForWait(Game& g) {
  MouseState& m = g.state.screen.mouse;
  MouseReading r = g.platform.mouseRead();
  m.buttonsNow = r.buttons;
  m.shape = MouseShapeAt(r.x);
  if (m.buttonsNow == m.buttonsBefore) return;
  m.buttonsBefore = m.buttonsNow;
  while ((m.buttonsNow = g.platform.mouseRead().buttons) == m.buttonsBefore)
    IdleForInput(g, kWaitPollMs);
}

// The joystick part of a wait: true once a pressed button has been let go.
bool JoystickPressedForWait(Game& g) {
  PollJoystick(g);
  if (g.state.screen.joystick.buttonsNow == 0) return false;
  while ((g.state.screen.joystick.buttonsNow = g.platform.joystickButtons()) != 0)
    IdleForInput(g, kWaitPollMs);
  return true;
}

}  // namespace

void WaitForInput(Game& g) {
  ScreenState& sc = g.state.screen;
  const SetupState& setup = g.state.setup;
  sc.escPressed = false;
  sc.mouse.buttonsNow = sc.mouse.buttonsBefore = 0;
  sc.joystick.buttonsNow = 0;
  bool joystickPressed = false;
  for (;;) {
    if (setup.mainUsesMouse) WatchMouseForWait(g);
    if (setup.partnerUsesJoystick) joystickPressed = JoystickPressedForWait(g);
    if (g.platform.keyPressed() || sc.mouse.buttonsNow != sc.mouse.buttonsBefore || joystickPressed)
      break;
    IdleForInput(g, kWaitPollMs);
  }
  if (g.platform.keyPressed()) sc.lastKey = ReadKey(g);
  // LastKey may still hold an ESC from before the wait; it counts again.
  if (sc.lastKey == kEsc) sc.escPressed = true;
}

// --- Gamepads ------------------------------------------------------------------

void SetPadScreen(Game& g, PadScreen screen) {
  const SetupState& setup = g.state.setup;
  PadContext context;
  context.mainUsesMouse = setup.mainUsesMouse;
  context.partnerUsesJoystick = setup.partnerUsesJoystick;
  context.screen = screen;
  g.platform.setPadContext(context);
}

PadScreenScope::PadScreenScope(Game& g, PadScreen screen)
    : g_(g), before_(g.platform.gamepads.context().screen) {
  SetPadScreen(g, screen);
}

PadScreenScope::~PadScreenScope() { SetPadScreen(g_, before_); }

// --- Pointer devices --------------------------------------------------------

namespace {

constexpr int kMouseStartX = 115, kMouseStartY = 16;

// The crosshair starts from the raw reading, kept off the left panel and
// off the screen's edges.
Point CrosshairStart(const ScreenState& sc, JoystickReading raw) {
  Point p{raw.x, raw.y};
  if (p.x < 112) p.x = 112;
  if (p.x > sc.maxX) p.x = sc.maxX - 112;
  if (p.y < 8) p.y = 8;
  if (p.y > sc.maxY - 14) p.y = sc.maxY - 14;
  return p;
}

void SetUpJoystick(Game& g) {
  JoystickState& j = g.state.screen.joystick;
  JoystickReading raw = g.platform.joystickPosition();
  j.present = raw.x != 0 || raw.y != 0;
  if (j.present) j.crosshair = CrosshairStart(g.state.screen, raw);
}

void SetUpMouse(Game& g) {
  GameState& s = g.state;
  s.setup.mouseDriverPresent = g.platform.mouseReset();
  if (!s.setup.mouseDriverPresent) return;
  // The sprite is 12 x 16 with its hot spot at the top left: it stays whole
  // on the screen, and off the top bar.
  g.platform.mouseSetRange(0, s.screen.maxX - 11, 16, s.screen.maxY - 15);
  g.platform.mouseSetPosition(kMouseStartX, kMouseStartY);
  s.screen.mouse.sprite = {kMouseStartX, kMouseStartY};
  s.screen.mouse.buttonsBefore = 0;
}

}  // namespace

void SetUpPointerDevices(Game& g) {
  SetUpJoystick(g);
  SetUpMouse(g);
}

}  // namespace tw
