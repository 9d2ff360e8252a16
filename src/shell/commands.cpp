#include "shell/commands.h"

#include <cctype>

#include "boat/anchor.h"
#include "boat/livewell.h"
#include "boat/movement.h"
#include "boat/propulsion.h"
#include "boat/status_screen.h"
#include "fishing/casting.h"
#include "fishing/fish_formula.h"
#include "fishing/rod_box.h"
#include "fishing/tackle_box.h"
#include "lake/contour_map.h"
#include "lake/map_view.h"
#include "lake/weather.h"
#include "platform/keycodes.h"
#include "shell/day.h"
#include "shell/help.h"
#include "shell/pointers.h"
#include "shell/quit.h"
#include "tournament/honor_rolls.h"
#include "tournament/saved_game.h"
#include "tournament/weigh_in.h"
#include "ui/messages.h"

namespace tw {

const HitRect kMouseTable[kMouseCommandCount] = {
    {10, 105, 15, 24},    // Life Jacket
    {10, 105, 25, 34},    // ANchor
    {10, 105, 35, 44},    // Outboard
    {16, 24, 45, 54},     // speed 1
    {32, 40, 45, 54},     // speed 2
    {48, 56, 45, 54},     // speed 3
    {64, 72, 45, 54},     // speed 4
    {80, 88, 45, 54},     // speed 5
    {10, 105, 55, 64},    // Troll Motor
    {10, 105, 65, 74},    // Paddle
    {10, 105, 75, 84},    // Fish Formula
    {10, 105, 85, 94},    // Select Rod
    {10, 105, 95, 104},   // Tackle Box
    {10, 105, 105, 114},  // Weather
    {10, 105, 115, 124},  // Aerator
    {10, 105, 125, 134},  // ON / OFF
    {10, 105, 135, 144},  // Chk Livewell
    {10, 105, 145, 154},  // LCD Graph
    {10, 105, 155, 164},  // Sound ON OFF
    {10, 105, 165, 174},  // Status
    {10, 105, 175, 184},  // Contour Map
    {10, 105, 185, 194},  // Save Game
    {10, 105, 195, 204},  // ABOUT
    {10, 105, 205, 214},  // QUIT
    {549, 577, 180, 200}, // depth finder ON
    {588, 616, 180, 200}, // depth finder OFF
};

const HitRect kJoystickTable[kJoystickCommandCount] = {
    {530, 639, 15, 24},   // Life Jacket
    {530, 639, 25, 34},   // Fish Formula
    {530, 639, 35, 44},   // Select Rod
    {530, 639, 45, 54},   // Tackle Box
    {530, 639, 55, 64},   // Chk Livewell
    {530, 639, 65, 74},   // Status
    {10, 105, 195, 204},  // ABOUT (left panel)
};

namespace {

// Commands with a form for each angler run the keyboard owner's form; when
// both anglers ended up on the keyboard, the main player's and then the
// partner's.
template <typename Command>
void ForKeyboardOwner(Game& g, Command command) {
  const SetupState& s = g.state.setup;
  if (s.mainUsesKeyboard && s.partnerUsesKeyboard) {
    command(Angler::Main);
    command(Angler::Partner);
  } else {
    command(s.partnerUsesKeyboard ? Angler::Partner : Angler::Main);
  }
}

// Boat moves from the keyboard: the mark comes off, the boat moves, the
// pointers go back onto the boat and the mark is drawn again.
template <typename Move>
void KeyboardBoatMove(Game& g, Move move) {
  HideKeyboardMarks(g);
  move();
  PointersToBoat(g);
  DrawKeyboardMarks(g);
}

void KeyboardScroll(Game& g, char key) {
  HideAllPointers(g);
  ScrollMap(g, key);
  PointersToBoat(g);
  DrawAllPointers(g);
}

void FishFormulaFromKeyboard(Game& g) {
  bool partner = g.state.setup.partnerUsesKeyboard;
  g.state.screen.actorMain = !partner;
  g.state.screen.actorPartner = partner;
  FishFormula(g);
  g.state.screen.actorMain = false;
  g.state.screen.actorPartner = false;
}

}  // namespace

void MoveKeyboardPointer(Game& g, int dx, int dy) {
  auto move = [&](Angler who) {
    Point& p = g.angler(who).cursor;
    if (dx < 0 && !(p.x > 8)) return;
    if (dx > 0 && !(p.x < 631)) return;
    if (dy < 0 && !(p.y > 8)) return;
    if (dy > 0 && !(p.y < 331)) return;
    HideMark(g, who);
    p.x += dx * 8;
    p.y += dy * 8;
    DrawMark(g, who);
  };
  const SetupState& s = g.state.setup;
  if (s.mainUsesKeyboard) move(Angler::Main);
  if (s.partnerUsesKeyboard) move(Angler::Partner);
}

void DispatchPlainKey(Game& g, uint8_t key) {
  char c = static_cast<char>(std::toupper(key));
  switch (c) {
    case ' ': ForKeyboardOwner(g, [&](Angler a) { CastCommand(g, a); }); break;
    case '+': KeyboardBoatMove(g, [&] { MoveBoatAhead(g); }); break;
    case '-': KeyboardBoatMove(g, [&] { MoveBoatBack(g); }); break;
    case '2': case '4': case '6': case '8': KeyboardScroll(g, c); break;
    case 'Q': case 'W': case 'E': case 'A': case 'D': case 'Z': case 'X': case 'C':
      KeyboardBoatMove(g, [&] { MoveBoat(g, c); });
      break;
    case 'B': ForKeyboardOwner(g, [&](Angler a) { TackleBox(g, a); }); break;
    case 'F': FishFormulaFromKeyboard(g); break;
    case 'G': ToggleLcd(g); break;
    case 'J': ForKeyboardOwner(g, [&](Angler a) { ToggleJacket(g, a); }); break;
    case 'K': ToggleAerator(g); break;
    case 'L': ForKeyboardOwner(g, [&](Angler a) { ShowLivewell(g, a); }); break;
    case 'M': ShowContourMap(g); break;
    case 'N': ToggleAnchor(g); break;
    case 'O': ToggleOutboard(g); break;
    case 'P': TogglePaddle(g); break;
    case 'R': ForKeyboardOwner(g, [&](Angler a) { RodBox(g, a); }); break;
    case 'S': ForKeyboardOwner(g, [&](Angler a) { ShowStatus(g, a); }); break;
    case 'T': ToggleTrollingMotor(g); break;
    case 'U': ShowAbout(g); break;
    case 'V': ShowHonorRolls(g); break;
    default: Beep(g); break;
  }
}

void DispatchExtendedKey(Game& g, uint8_t code) {
  switch (code) {
    case scan::kAltQ: ConfirmQuit(g); break;
    case scan::kAltW:
      WeighIn(g);  // the main loop ends the day when WeighedIn is set
      break;
    case scan::kAltA: ShowAbout(g); break;
    case scan::kAltS: SaveGame(g); break;
    case scan::kAltL: ChangeOfLake(g); break;
    case scan::kAltZ: BossScreen(g); break;
    case scan::kAltC: ShowCommandReference(g); break;
    case scan::kF1: ShowCommandReference(g); break;
    case scan::kF1 + 1: ToggleTrollingMotor(g); break;
    case scan::kF1 + 2: ForKeyboardOwner(g, [&](Angler a) { ShowLivewell(g, a); }); break;
    case scan::kF1 + 3: ToggleSound(g); break;
    case scan::kF1 + 7: ToggleAnchor(g); break;
    case scan::kF1 + 8: ForKeyboardOwner(g, [&](Angler a) { RodBox(g, a); }); break;
    case scan::kF1 + 9: ForKeyboardOwner(g, [&](Angler a) { TackleBox(g, a); }); break;
    case scan::kHome: MoveKeyboardPointer(g, -1, -1); break;
    case scan::kUp: MoveKeyboardPointer(g, 0, -1); break;
    case scan::kPgUp: MoveKeyboardPointer(g, 1, -1); break;
    case scan::kLeft: MoveKeyboardPointer(g, -1, 0); break;
    case scan::kRight: MoveKeyboardPointer(g, 1, 0); break;
    case scan::kEnd: MoveKeyboardPointer(g, -1, 1); break;
    case scan::kDown: MoveKeyboardPointer(g, 0, 1); break;
    case scan::kPgDn: MoveKeyboardPointer(g, 1, 1); break;
    case scan::kIns: SpeedUp(g); break;
    case scan::kDel: SlowDown(g); break;
    case scan::kShiftF1 + 1: CalibrateJoystick(g); break;
    case scan::kAltF1: ToggleLcd(g); break;
    case scan::kAltF1 + 1: ForKeyboardOwner(g, [&](Angler a) { ToggleJacket(g, a); }); break;
    case scan::kAltF1 + 2: TogglePaddle(g); break;
    case scan::kAltF1 + 3: ShowWeatherReport(g); break;
    case scan::kAltF1 + 8: ToggleOutboard(g); break;
    case scan::kAltF1 + 9: ForKeyboardOwner(g, [&](Angler a) { ShowStatus(g, a); }); break;
    case scan::kCtrlLeft:
    case scan::kCtrlRight: RotateBoat(g); break;
    default: break;  // other extended keys do nothing
  }
}

void DispatchMouseCommand(Game& g, int n) {
  switch (n) {
    case 0:
      g.state.screen.actorMain = true;
      g.state.screen.actorPartner = false;
      CastCommand(g, Angler::Main);
      break;
    case 1: ToggleJacket(g, Angler::Main); break;
    case 2: ToggleAnchor(g); break;
    case 3: ToggleOutboard(g); break;
    case 4: case 5: case 6: case 7: case 8: SelectSpeed(g, n - 3); break;
    case 9: ToggleTrollingMotor(g); break;
    case 10: TogglePaddle(g); break;
    case 11:
      g.state.screen.actorMain = true;
      FishFormula(g);
      break;
    case 12: RodBox(g, Angler::Main); break;
    case 13: TackleBox(g, Angler::Main); break;
    case 14: ShowWeatherReport(g); break;
    case 15: case 16: ToggleAerator(g); break;
    case 17: ShowLivewell(g, Angler::Main); break;
    case 18: ToggleLcd(g); break;
    case 19: ToggleSound(g); break;
    case 20: ShowStatus(g, Angler::Main); break;
    case 21: ShowContourMap(g); break;
    case 22: SaveGame(g); break;
    case 23: ShowAbout(g); break;
    case 24: ConfirmQuit(g); break;
    case 25: SwitchLcdOn(g); break;
    case 26: SwitchLcdOff(g); break;
    default: break;
  }
}

void DispatchJoystickCommand(Game& g, int n) {
  switch (n) {
    case 0: CastCommand(g, Angler::Partner); break;
    case 1: ToggleJacket(g, Angler::Partner); break;
    case 2: FishFormula(g); break;
    case 3: RodBox(g, Angler::Partner); break;
    case 4: TackleBox(g, Angler::Partner); break;
    case 5: ShowLivewell(g, Angler::Partner); break;
    case 6: ShowStatus(g, Angler::Partner); break;
    case 7: ShowAbout(g); break;
    default: break;
  }
}

}  // namespace tw
