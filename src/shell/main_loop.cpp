// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/main_loop.h"

#include "boat/movement.h"
#include "boat/propulsion.h"
#include "shell/commands.h"
#include "ui/input.h"
#include "ui/pointers.h"

namespace tw {

namespace {

// How long a pass that found nothing may wait for input. The passes slept
// through are made up afterwards, so the wait changes nothing but the CPU.
constexpr int kIdleTimeoutMs = 50;

// The partner's joystick: a change of the buttons to a non-zero mask is a
// press, hit-tested at the crosshair's unclamped position.
bool PollJoystickCommand(Game& g) {
  GameState& s = g.state;
  if (!s.setup.partnerUsesJoystick) return false;
  JoystickState& j = s.screen.joystick;
  const Point before = j.crosshair;
  PollJoystick(g);
  bool acted = j.crosshair.x != before.x || j.crosshair.y != before.y;
  if (j.buttonsNow != j.buttonsBefore) {
    j.buttonsBefore = j.buttonsNow;
    acted = true;
    if (j.buttonsNow != 0) {
      s.screen.actorPartner = true;
      DispatchJoystickCommand(
          g, HitTest(j.crosshair.x, j.crosshair.y, kJoystickCommandCount, kJoystickTable));
    }
  }
  s.angler(Angler::Partner).cursor = j.crosshair;
  return acted;
}

// Before the keyboard's command: the shape follows the sprite, and right
// on the panel's edge it stays as it was.
void ChooseMouseShape(Game& g) {
  MouseState& m = g.state.screen.mouse;
  if (m.sprite.x < kLeftPanelEdge)
    m.shape = kHandShape;
  else if (m.sprite.x > kLeftPanelEdge)
    m.shape = kArrowShape;
}

bool PollKeyboardCommand(Game& g) {
  if (!g.platform.keyPressed()) return false;
  GameState& s = g.state;
  // The keyboard's owner acts; with the mouse and the joystick in play the
  // keys set neither flag (the handlers act for the main player).
  if (s.setup.mainUsesKeyboard)
    s.screen.actorMain = true;
  else if (s.setup.partnerUsesKeyboard)
    s.screen.actorPartner = true;
  bool extended = false;
  s.screen.lastKey = ReadKey(g, &extended);
  if (extended) {
    DispatchExtendedKey(g, s.screen.lastKey);
    s.screen.lastKey = 0;
  } else {
    DispatchPlainKey(g, s.screen.lastKey);
  }
  return true;
}

// The main player's mouse: the sprite follows it (the crosshair taken off
// meanwhile, as the two may overlap); any change of the buttons to a
// non-zero mask is a press, but only the left button alone gives a command.
bool PollMouseCommand(Game& g) {
  GameState& s = g.state;
  if (!s.setup.mainUsesMouse) return false;
  MouseState& m = s.screen.mouse;
  const MouseReading r = g.platform.mouseRead();
  m.buttonsNow = r.buttons;
  m.read = {r.x, r.y};
  const int shape = MouseShapeAt(r.x);
  bool acted = false;
  if (r.x != m.sprite.x || r.y != m.sprite.y) {
    const bool crosshair = s.screen.joystick.crosshairDrawn;
    if (crosshair) HideCrosshair(g);
    MoveSprite(g, r.x, r.y, m.sprite.x, m.sprite.y, shape);
    if (crosshair) DrawCrosshair(g);
    acted = true;
  }
  m.sprite = {r.x, r.y};
  m.shape = shape;
  if (m.buttonsNow != m.buttonsBefore) {
    m.buttonsBefore = m.buttonsNow;
    acted = true;
    if (m.buttonsNow != 0) {
      s.screen.actorMain = true;
      if (m.buttonsNow == 1)
        DispatchMouseCommand(g, HitTest(m.sprite.x, m.sprite.y, kMouseCommandCount, kMouseTable));
    }
  }
  DrawBoatOverPointers(g);
  s.angler(Angler::Main).cursor = m.sprite;
  return acted;
}

}  // namespace

bool MainLoopPass(Game& g) {
  GameState& s = g.state;
  s.screen.actorMain = false;
  s.screen.actorPartner = false;
  bool acted = PollJoystickCommand(g);
  if (s.setup.mainUsesMouse) ChooseMouseShape(g);
  if (s.boat.outboardRunning) CheckWaterInlet(g, 1);
  acted = PollKeyboardCommand(g) || acted;
  acted = PollMouseCommand(g) || acted;
  return acted;
}

void RunMainLoop(Game& g) {
  const TournamentState& t = g.state.tournament;
  while (!t.dayOver && !t.weighedIn) {
    SetPadScreen(g, PadScreen::Lake);
    AnswerCloseRequest(g);
    if (MainLoopPass(g)) continue;
    if (t.dayOver || t.weighedIn) break;
    int slept = g.platform.idle(kIdleTimeoutMs);
    if (slept > 1 && g.state.boat.outboardRunning) CheckWaterInlet(g, slept - 1);
  }
  SetPadScreen(g, PadScreen::Menu);
}

}  // namespace tw
