// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "ui/calibration.h"

#include "ui/input.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kCalibrationCorner = 14;  // where the upper left should read
constexpr double kCalibrationRight = 630.0, kCalibrationBottom = 340.0;

// The new scale for a reading at the far edge, or the old one when the
// reading gives nothing to divide by.
double ScaleFor(double edge, int reading, double old) { return reading > 0 ? edge / reading : old; }

bool AskForUpperLeft(Game& g) {
  ShowMessage(
      g,
      {"Joystick Calibration:", "", "First move Joystick to the upper left as far as it will go,",
       "then press a Joystick button or any key on the keyboard.", "Press ESC to cancel...", " "},
      WaitMode::AnyInput);
  return !g.state.screen.escPressed;
}

// The offsets bring the upper left to (14, 14). A key typed on top of the
// one that answered the message ends the calibration.
bool TakeOffsets(Game& g) {
  JoystickState& j = g.state.screen.joystick;
  if (j.crosshair.x <= kCalibrationCorner && j.crosshair.y <= kCalibrationCorner) return true;
  PollJoystick(g);
  if (j.crosshair.x > kCalibrationCorner) j.offsetX = j.crosshair.x - kCalibrationCorner;
  if (j.crosshair.y > kCalibrationCorner) j.offsetY = j.crosshair.y - kCalibrationCorner;
  if (!g.platform.keyPressed()) return true;
  ReadKey(g);
  g.state.screen.lastKey = 0;
  return false;
}

bool AskForLowerRight(Game& g) {
  ShowMessage(g,
              {"Now move Joystick to the lower right as far as it will go,",
               "and press a Joystick button or any key on the keyboard.",
               "Then, WAIT until the CALIBRATION COMPLETE message appears",
               "before releasing the joystick.", "Press ESC to cancel...", "", " "},
              WaitMode::AnyInput);
  return !g.state.screen.escPressed;
}

// At scale 1 the crosshair reads the stick's own units, so the lower right
// gives the scale that stretches it to (630, 340).
void TakeScales(Game& g) {
  JoystickState& j = g.state.screen.joystick;
  const double oldX = j.scaleX, oldY = j.scaleY;
  j.scaleX = j.scaleY = 1.0;
  PollJoystick(g);
  j.scaleX = ScaleFor(kCalibrationRight, j.crosshair.x, oldX);
  PollJoystick(g);
  j.scaleY = ScaleFor(kCalibrationBottom, j.crosshair.y, oldY);
  PollJoystick(g);
  if (!j.crosshairDrawn) DrawCrosshair(g);
}

}  // namespace

void CalibrateJoystick(Game& g) {
  if (!g.state.setup.partnerUsesJoystick) {
    ShowMessage(g,
                {"You must select the joystick from the SET-UP",
                 "screen before it can be calibrated!", "", "Press any key.....", "  "},
                WaitMode::AnyInput);
    return;
  }
  if (!AskForUpperLeft(g)) return;
  if (!TakeOffsets(g)) return;
  FlushKeyboard(g);
  if (!AskForLowerRight(g)) return;
  TakeScales(g);
  ShowMessage(g,
              {"Joystick calibration is complete.", "Make sure that you can access all",
               "items with the joystick. If you", "can't, repeat the calibration procedure.", "",
               "Press any key to continue.", " "},
              WaitMode::AnyInput);
  g.state.screen.lastKey = 0;
}

}  // namespace tw
