// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "boat/propulsion.h"

#include <algorithm>
#include <string_view>

#include "boat/livewell.h"
#include "boat/status_screen.h"
#include "lake/lake_files.h"
#include "tournament/clock.h"
#include "ui/messages.h"
#include "ui/pointers.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

constexpr double kGasPerStep[kTopSpeed] = {0.005, 0.01, 0.02, 0.04, 0.06};
constexpr int kOutboardMoveSeconds[kTopSpeed] = {30, 25, 20, 15, 10};
constexpr int kTrollingMoveSeconds = 45;
constexpr int kChokedMoveSeconds = 120;
constexpr int kPaddleMoveSeconds = 120;

constexpr double kTrollingMoveDrain = 40, kTrollingRotationDrain = 10, kAnchorDrag = 2;
constexpr double kLcdDrain = 2, kAeratorDrain = 3;

constexpr int kOutboardSwitchSeconds = 60;
constexpr int kTrollingSwitchSeconds = 30;
constexpr int kPaddleSeconds = 60;
constexpr int kInletCloggedSeconds = 300;

// The weeds that can wrap round the trolling motor's prop.
constexpr std::string_view kWeedCharacters = "STUVWXw";

// The propulsion rows of the left panel: lit yellow when in use, grey when
// not, black text with its red hot-key letter.
constexpr int kActiveRow = 14, kInactiveRow = 7, kRowText = 0, kHotKeyColour = 4;
constexpr int kRowTextX = 10;

struct PanelRow {
  int x1, y1, x2, y2;
  const char* label;
  const char* hotKey;  // drawn again over the label's first letter
};
constexpr PanelRow kSpeedRow{8, 44, 100, 52, " 1 2 3 4 5", nullptr};
constexpr PanelRow kTrollRow{8, 54, 100, 62, "Troll Motor", "T"};
constexpr PanelRow kPaddleRow{8, 64, 100, 72, "Paddle", "P"};

struct SpeedCell {
  int x1, x2;
};
constexpr SpeedCell kSpeedCells[kTopSpeed] = {{16, 24}, {32, 40}, {48, 56}, {64, 73}, {80, 88}};

bool AnchorDown(const GameState& s) { return s.boat.anchorText == "Down"; }

void WriteRowText(Game& g, const PanelRow& row) {
  Graphics& gfx = g.gfx;
  gfx.setTextJustify(kLeftText, kTopText);
  gfx.setColor(kRowText);
  gfx.outTextXY(kRowTextX, row.y1 + 1, row.label);
  if (row.hotKey) {
    gfx.setColor(kHotKeyColour);
    gfx.outTextXY(kRowTextX, row.y1 + 1, row.hotKey);
  }
}

void FillBox(Game& g, int x1, int y1, int x2, int y2, int colour) {
  g.gfx.setFillStyle(kSolidFill, colour);
  g.gfx.bar(x1, y1, x2, y2);
}

// One row, lit or grey. `speed` lights only that speed's cell.
void DrawRow(Game& g, const PanelRow& row, bool active, int speed = 0) {
  const HiddenPointers hidden = HideDevicePointers(g);
  FillBox(g, row.x1, row.y1, row.x2, row.y2, active && speed == 0 ? kActiveRow : kInactiveRow);
  if (active && speed >= 1 && speed <= kTopSpeed)
    FillBox(g, kSpeedCells[speed - 1].x1, row.y1, kSpeedCells[speed - 1].x2, row.y2, kActiveRow);
  WriteRowText(g, row);
  RestoreDevicePointers(g, hidden);
}

void GreySpeedRow(Game& g) { DrawRow(g, kSpeedRow, false); }

void StartMotorSound(Game& g) {
  SetTunePlayerEnabled(g, true);
  PlayTune(g, MotorTune(g.state.boat.outboardSpeed), kMotorTuneRepeats);
}

void StopMotorSound(Game& g) {
  PlayTune(g, kStopTune, 1);
  g.platform.speaker.silence();
}

// The outboard stops: its hum ends (whether it ran or not, the speaker is
// made quiet).
void StopOutboard(Game& g) {
  if (g.state.boat.outboardRunning) StopMotorSound(g);
  g.platform.speaker.silence();
  g.state.boat.outboardRunning = false;
}

// A flat battery: the trolling motor comes up (as if its key were pressed,
// which also stops the outboard and the paddle), the depth finder and the
// aerator are switched off.
void BatteryShutdown(Game& g) {
  BoatState& b = g.state.boat;
  ToggleTrollingMotor(g);
  b.trollingMotorDown = false;
  b.lcdOn = false;
  ToggleLcd(g);  // finds the recorder off already: nothing changes on screen
  ToggleAerator(g);
  b.aeratorOn = false;
}

// Drain the battery by BatteryDrain; true when that left it flat.
bool DrainBattery(BoatState& b) {
  b.batteryCharge -= b.batteryDrain;
  b.batteryPercent = b.batteryCharge / 100.0;
  return b.batteryCharge <= 0;
}

void BurnGasoline(Game& g) {
  BoatState& b = g.state.boat;
  // Dragging the anchor doubles the fuel a step takes; the doubled figure
  // stands until the next move or rotation sets it from the speed again.
  if (AnchorDown(g.state)) b.gasPerMove *= 2;
  b.gasoline -= b.gasPerMove;
  if (b.gasoline > 0) return;
  b.outboardRunning = false;
  StopMotorSound(g);
  ShowMessage(g,
              {"You have used up all of your gasoline!", "Since your outboard will no longer run,",
               "you may be able to use the trolling motor."});
  GreySpeedRow(g);
}

void RunTrollingMotor(Game& g) {
  BoatState& b = g.state.boat;
  b.batteryDrain = b.rotationMarker ? kTrollingRotationDrain : kTrollingMoveDrain;
  if (AnchorDown(g.state)) b.batteryDrain += kAnchorDrag;
  if (DrainBattery(b)) {
    BatteryShutdown(g);
    ShowMessage(
        g, {"Your battery is dead! The Trolling Motor,", "LCD recorder, and Live Well are not ",
            "operational. Maybe you have enough ", "gas to use the outboard."});
  }
  b.batteryDrain = 0;
  b.rotationMarker = false;
}

void RunLcd(Game& g) {
  BoatState& b = g.state.boat;
  b.batteryDrain = kLcdDrain;
  if (DrainBattery(b)) {
    BatteryShutdown(g);
    ShowMessage(g, {"You have entirely drained your battery.",
                    "All of your electrical equipment is dead."});
  }
  b.batteryDrain = 0;
}

void RunAerator(Game& g) {
  BoatState& b = g.state.boat;
  b.batteryDrain = kAeratorDrain;
  if (DrainBattery(b)) {
    BatteryShutdown(g);
    ShowMessage(g, {"Your battery is dead! All electrical", "equipment is now useless."});
  }
  b.batteryDrain = 0;
}

void ShowPaddleReason(Game& g) {
  const BoatState& b = g.state.boat;
  const bool gas = b.gasoline > 0, battery = b.batteryCharge > 0;
  if (!gas && !battery)
    ShowMessage(
        g, {"In desperation, you go to the gear locker", "and grab the paddle. It seems to be your",
            "only hope. Better head for the weigh in area!"});
  else if (gas && !battery)
    ShowMessage(g, {"In an effort to conserve the gasoline",
                    "remaining, you decide to use the paddle", "to move your boat."});
  else if (!gas && battery)
    ShowMessage(g,
                {"Since you are out of gas and only have", "battery power remaining, you decide to",
                 "use the emergency paddle to move the boat", "saving the battery for later use."});
  else
    ShowMessage(
        g,
        {"To minimize noise and to conserve both gas", "and battery power you have chosen to use",
         "the paddle to move your boat. Obviously,", "you will use more time paddling."});
}

// One pass's chance of weeds in the outboard's water inlet: once in 64,000
// passes, and only once in a program run.
void CheckInletOnce(Game& g) {
  BoatState& b = g.state.boat;
  const bool clogs = g.Random(32000) == 0 && g.Random(2) == 0;
  if (clogs && !b.inletClogged) {
    StopMotorSound(g);
    ShowMessage(
        g,
        {"The water inlet for your", "outboard motor has become", "clogged with weeds causing",
         "it to overheat and stop.", "Five minutes are lost while", "you clean it off."},
        WaitMode::LongTimed);
    ChargeBothAnglers(g, kInletCloggedSeconds);
    b.inletClogged = true;
    b.outboardRunning = false;
    GreySpeedRow(g);
  }
}

// The hum follows the outboard: restarted at the current speed's tone on
// every pass, silenced when the outboard has stopped or the sound is off.
void KeepMotorHum(Game& g) {
  if (!g.state.screen.soundOn || !g.state.boat.outboardRunning) {
    SetTunePlayerEnabled(g, false);
    return;
  }
  PlayTune(g, MotorTune(g.state.boat.outboardSpeed), kMotorTuneRepeats);
}

}  // namespace

void ToggleOutboard(Game& g) {
  BoatState& b = g.state.boat;
  b.trollingMotorDown = false;
  b.paddleInUse = false;
  DrawRow(g, kTrollRow, false);
  DrawRow(g, kPaddleRow, false);
  if (!b.propIntact) {
    ShowMessage(g, {"It makes no sense to start the outboard",
                    "motor. You broke your prop on the rocks", "...remember?"});
    return;
  }
  if (b.outboardRunning) {
    b.outboardRunning = false;
  } else if (b.gasoline <= 0) {
    ShowMessage(
        g, {"The motor refuses to start. You check", "the gas tank and find that it is empty."});
  } else {
    b.outboardSpeed = 1;
    b.outboardRunning = true;
    if (g.state.screen.soundOn) StartMotorSound(g);
  }
  if (b.outboardRunning) {
    DrawSpeedRow(g);
  } else {
    GreySpeedRow(g);
    StopMotorSound(g);
  }
  // Pulling the cord costs the main player a minute, whatever came of it.
  ChargeAngler(g, Angler::Main, kOutboardSwitchSeconds);
}

void ToggleTrollingMotor(Game& g) {
  BoatState& b = g.state.boat;
  StopOutboard(g);
  b.paddleInUse = false;
  GreySpeedRow(g);
  DrawRow(g, kPaddleRow, false);
  if (b.trollingMotorDown) {
    b.trollingMotorDown = false;
    b.batteryDrain = 0;
    ChargeBothAnglers(g, kTrollingSwitchSeconds);
    DrawRow(g, kTrollRow, false);
  } else if (b.batteryCharge > 0) {
    b.trollingMotorDown = true;
    DrawRow(g, kTrollRow, true);
    ChargeBothAnglers(g, kTrollingSwitchSeconds);
  } else {
    ShowMessage(
        g, {"Since you have no battery power left, it", "is useless to lower the trolling motor."});
  }
}

void TogglePaddle(Game& g) {
  BoatState& b = g.state.boat;
  StopOutboard(g);
  b.paddleInUse = !b.paddleInUse;
  b.trollingMotorDown = false;  // raised on the way, at no cost
  DrawRow(g, kTrollRow, false);
  GreySpeedRow(g);
  DrawRow(g, kPaddleRow, b.paddleInUse);
  if (!b.paddleInUse) return;  // putting it away is free and silent
  ChargeBothAnglers(g, kPaddleSeconds);
  ShowPaddleReason(g);
}

void SpeedUp(Game& g) {
  BoatState& b = g.state.boat;
  if (b.outboardSpeed >= kTopSpeed) {
    ShowMessage(g, {"Cannot go any faster !"});
    return;
  }
  ++b.outboardSpeed;
  DrawSpeedRow(g);
}

void SlowDown(Game& g) {
  BoatState& b = g.state.boat;
  if (b.outboardSpeed <= 1) {
    ShowMessage(g, {"The motor is idling..."});
    return;
  }
  --b.outboardSpeed;
  DrawSpeedRow(g);
}

void SelectSpeed(Game& g, int speed) {
  BoatState& b = g.state.boat;
  if (!b.outboardRunning || speed < 1 || speed > kTopSpeed) return;
  b.outboardSpeed = speed;
  DrawSpeedRow(g);
}

void DrawSpeedRow(Game& g) { DrawRow(g, kSpeedRow, true, g.state.boat.outboardSpeed); }

void CheckWaterInlet(Game& g, int passes) {
  if (!g.state.boat.outboardRunning) return;  // the check belongs to a running outboard
  for (int pass = 0; pass < passes && g.state.boat.outboardRunning; ++pass) CheckInletOnce(g);
  KeepMotorHum(g);
}

double GasPerStep(int speed) { return kGasPerStep[std::clamp(speed, 1, kTopSpeed) - 1]; }

double LargestStepDrain() { return kTrollingMoveDrain + kAnchorDrag; }

void SetGasPerMove(Game& g) { g.state.boat.gasPerMove = GasPerStep(g.state.boat.outboardSpeed); }

void ConsumeStep(Game& g) {
  if (g.state.setup.practice) return;
  const BoatState& b = g.state.boat;
  if (b.outboardRunning) BurnGasoline(g);
  if (b.trollingMotorDown) RunTrollingMotor(g);
  if (b.lcdOn) RunLcd(g);
  if (b.aeratorOn) RunAerator(g);
}

void SetMoveCharge(Game& g) {
  GameState& s = g.state;
  const BoatState& b = s.boat;
  int& pending = s.tournament.pendingCharge;
  if (b.trollingMotorDown) {
    pending = kTrollingMoveSeconds;
    const char here = MapCharAt(s.lake.mapLines, b.column, b.row);
    if (kWeedCharacters.find(here) != std::string_view::npos && g.Random(100) == 0) {
      ShowMessage(g, {"Your trolling motor is choked with weeds.",
                      "You pause for a minute or two while you", "clean the glop from the prop."});
      pending = kChokedMoveSeconds;
    }
  } else if (b.paddleInUse) {
    pending = kPaddleMoveSeconds;
  } else if (b.outboardRunning) {
    pending = kOutboardMoveSeconds[std::clamp(b.outboardSpeed, 1, kTopSpeed) - 1];
  }
}

}  // namespace tw
