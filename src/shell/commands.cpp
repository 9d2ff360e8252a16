// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/commands.h"

#include <cctype>
#include <utility>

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
#include "shell/about_box.h"
#include "shell/boss_screen.h"
#include "shell/day.h"
#include "shell/help.h"
#include "shell/quit.h"
#include "tournament/honor_rolls.h"
#include "tournament/saved_game.h"
#include "tournament/weigh_in.h"
#include "ui/calibration.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

namespace {

// Commands with a form for each angler run the keyboard owner's form; when
// both anglers ended up on the keyboard, the main player's and then the
// partner's.
template <typename Command>
void ForKeyboardOwner(Game& g, Command command) {
  const SetupState& s = g.state.setup;
  // If neither angler uses the keyboard, the else branch still runs the command, for the main
  // player.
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
  // The marks come off while the screen is still as they were drawn on it, so this has to precede
  // the move.
  HideKeyboardMarks(g);
  move();
  PointersToBoat(g);
  DrawKeyboardMarks(g);
}

// Takes every pointer off, where KeyboardBoatMove takes off only the keyboard marks, and sets them
// on the boat before they are drawn again.
void KeyboardScroll(Game& g, char key) {
  HideAllPointers(g);
  ScrollMap(g, key);
  PointersToBoat(g);
  DrawAllPointers(g);
}

// The boxes are lists: while one is open a gamepad chooses in it as in
// any list, whatever it did on the lake.
void RodBoxList(Game& g, Angler who) {
  // The scope needs a name: it then lasts until RodBox returns, while an unnamed one would end at
  // this line's semicolon. The wrappers below depend on the same thing.
  PadScreenScope list(g, PadScreen::Menu);
  RodBox(g, who);
}

void TackleBoxList(Game& g, Angler who) {
  PadScreenScope list(g, PadScreen::Menu);
  TackleBox(g, who);
}

void LivewellList(Game& g, Angler who) {
  PadScreenScope list(g, PadScreen::Menu);
  ShowLivewell(g, who);
}

// Weighing in asks Y or N: a gamepad answers with A or B.
void WeighInAsked(Game& g) {
  PadScreenScope question(g, PadScreen::Question);
  WeighIn(g);
}

// FishFormula is passed no angler, so the actor flags are set around the call and cleared after
// it. With both anglers on the keyboard only the partner's flag is set, whereas ForKeyboardOwner
// would run a command for each.
void FishFormulaFromKeyboard(Game& g) {
  bool partner = g.state.setup.partnerUsesKeyboard;
  g.state.screen.actorMain = !partner;
  g.state.screen.actorPartner = partner;
  FishFormula(g);
  g.state.screen.actorMain = false;
  g.state.screen.actorPartner = false;
}

}  // namespace

// dx and dy are -1, 0 or 1, and a step is 8 pixels. The limits for both directions are tested
// before anything changes, so a diagonal step blocked on one side does not slide along the edge:
// at (8, 100), a move of -1, -1 leaves the pointer where it is.
void MoveKeyboardPointer(Game& g, int dx, int dy) {
  auto move = [&](Angler who) {
    Point& p = g.angler(who).cursor;
    // The test is on the position before the step: from x = 9 a step left is allowed and ends at
    // 1, from 8 it is not. On the right, 630 may go on to 638, and 631 may not.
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
  // Two separate tests, so one key moves both pointers when both anglers are on the keyboard, and
  // none when neither is. ForKeyboardOwner differs there by falling back to the main player.
  if (s.mainUsesKeyboard) move(Angler::Main);
  if (s.partnerUsesKeyboard) move(Angler::Partner);
}

void DispatchPlainKey(Game& g, uint8_t key) {
  // Small and capital letters give the same command. The unsigned key keeps the argument in the
  // range toupper is defined for.
  char c = static_cast<char>(std::toupper(key));
  switch (c) {
    case ' ': ForKeyboardOwner(g, [&](Angler a) { CastCommand(g, a); }); break;
    case '+': KeyboardBoatMove(g, [&] { MoveBoatAhead(g); }); break;
    case '-': KeyboardBoatMove(g, [&] { MoveBoatBack(g); }); break;
    case '2':
    case '4':
    case '6':
    case '8': KeyboardScroll(g, c); break;
    // These eight letters surround S on a QWERTY keyboard; S itself shows the status. MoveBoat
    // gets the upper-cased letter.
    case 'Q':
    case 'W':
    case 'E':
    case 'A':
    case 'D':
    case 'Z':
    case 'X':
    case 'C': KeyboardBoatMove(g, [&] { MoveBoat(g, c); }); break;
    // The boxes are opened through the List wrappers, here and in the other tables, so that a
    // gamepad works in them whichever way they were opened.
    case 'B': ForKeyboardOwner(g, [&](Angler a) { TackleBoxList(g, a); }); break;
    case 'F': FishFormulaFromKeyboard(g); break;
    case 'G': ToggleLcd(g); break;
    case 'J': ForKeyboardOwner(g, [&](Angler a) { ToggleJacket(g, a); }); break;
    case 'K': ToggleAerator(g); break;
    case 'L': ForKeyboardOwner(g, [&](Angler a) { LivewellList(g, a); }); break;
    case 'M': ShowContourMap(g); break;
    case 'N': ToggleAnchor(g); break;
    case 'O': ToggleOutboard(g); break;
    case 'P': TogglePaddle(g); break;
    case 'R': ForKeyboardOwner(g, [&](Angler a) { RodBoxList(g, a); }); break;
    case 'S': ForKeyboardOwner(g, [&](Angler a) { ShowStatus(g, a); }); break;
    case 'T': ToggleTrollingMotor(g); break;
    case 'U': ShowAbout(g); break;
    case 'V': ShowHonorRolls(g); break;
    // An unknown plain key beeps, while DispatchExtendedKey passes over an unknown code in
    // silence.
    default: Beep(g); break;
  }
}

// Takes scan codes, not characters, so nothing is upper-cased. Many entries repeat a plain key's
// command, F9 and R for instance; a change to one of them usually belongs in both switches.
void DispatchExtendedKey(Game& g, uint8_t code) {
  switch (code) {
    case scan::kAltQ: ConfirmQuit(g); break;
    case scan::kAltW:
      WeighInAsked(g);  // the main loop ends the day when WeighedIn is set
      break;
    case scan::kAltA: ShowAbout(g); break;
    case scan::kAltS: SaveGame(g); break;
    case scan::kAltL: ChangeOfLake(g); break;
    case scan::kAltZ: BossScreen(g); break;
    case scan::kAltC: ShowCommandReference(g); break;
    case scan::kF1: ShowCommandReference(g); break;
    case scan::kF2: ToggleTrollingMotor(g); break;
    case scan::kF3: ForKeyboardOwner(g, [&](Angler a) { LivewellList(g, a); }); break;
    case scan::kF4: ToggleSound(g); break;
    case scan::kF8: ToggleAnchor(g); break;
    case scan::kF9: ForKeyboardOwner(g, [&](Angler a) { RodBoxList(g, a); }); break;
    case scan::kF10: ForKeyboardOwner(g, [&](Angler a) { TackleBoxList(g, a); }); break;
    // Screen y grows downwards, so the upper keys pass dy = -1. The corner keys of the pad give
    // the diagonals.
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
    case scan::kShiftF2: CalibrateJoystick(g); break;
    case scan::kAltF1: ToggleLcd(g); break;
    case scan::kAltF2: ForKeyboardOwner(g, [&](Angler a) { ToggleJacket(g, a); }); break;
    case scan::kAltF3: TogglePaddle(g); break;
    // Shift-F4 as well, since a desktop takes ALT-F4 to close the window.
    case scan::kAltF4:
    case scan::kShiftF4: ShowWeatherReport(g); break;
    case scan::kAltF9: ToggleOutboard(g); break;
    case scan::kAltF10: ForKeyboardOwner(g, [&](Angler a) { ShowStatus(g, a); }); break;
    case scan::kCtrlLeft:
    case scan::kCtrlRight: RotateBoat(g); break;
    default: break;  // other extended keys do nothing
  }
}

// --- Pointer tables ---------------------------------------------------------

namespace {

// A click on the map casts for the main player alone, even when the
// joystick's command of the same pass set the partner's flag.
void MouseCast(Game& g) {
  g.state.screen.actorMain = true;
  g.state.screen.actorPartner = false;
  CastCommand(g, Angler::Main);
}

// The main player's flag tells FishFormula who acts, as the call itself names no angler.
void MouseFishFormula(Game& g) {
  g.state.screen.actorMain = true;
  FishFormula(g);
}

// Entry 0 has no rectangle; a miss of every rectangle gives it.
constexpr HitRect kNoRect{0, -1, 0, -1};

}  // namespace

// An entry's index is its command number, and a rectangle reads left, right, top, bottom: a click
// at (50, 30) lies in {10, 105, 25, 34}, entry 2, the anchor. One at (28, 50) falls between the
// boxes for speeds 1 and 2 and gives entry 0, the cast. New entries need kMouseCommandCount raised
// with them, and inserting one renumbers those after it.
constexpr std::array<PointerCommand, kMouseCommandCount + 1> kMouseCommands = {{
    {kNoRect, "cast (main)", MouseCast},
    {{10, 105, 15, 24}, "life jacket (main)", [](Game& g) { ToggleJacket(g, Angler::Main); }},
    {{10, 105, 25, 34}, "anchor", ToggleAnchor},
    {{10, 105, 35, 44}, "start the outboard", ToggleOutboard},
    {{16, 24, 45, 54}, "outboard speed 1", [](Game& g) { SelectSpeed(g, 1); }},
    {{32, 40, 45, 54}, "outboard speed 2", [](Game& g) { SelectSpeed(g, 2); }},
    {{48, 56, 45, 54}, "outboard speed 3", [](Game& g) { SelectSpeed(g, 3); }},
    {{64, 72, 45, 54}, "outboard speed 4", [](Game& g) { SelectSpeed(g, 4); }},
    {{80, 88, 45, 54}, "outboard speed 5", [](Game& g) { SelectSpeed(g, 5); }},
    {{10, 105, 55, 64}, "trolling motor", ToggleTrollingMotor},
    {{10, 105, 65, 74}, "paddle", TogglePaddle},
    {{10, 105, 75, 84}, "fish formula (main)", MouseFishFormula},
    {{10, 105, 85, 94}, "rod box (main)", [](Game& g) { RodBoxList(g, Angler::Main); }},
    {{10, 105, 95, 104}, "tackle box (main)", [](Game& g) { TackleBoxList(g, Angler::Main); }},
    {{10, 105, 105, 114}, "weather report", ShowWeatherReport},
    {{10, 105, 115, 124}, "aerator", ToggleAerator},
    {{10, 105, 125, 134}, "aerator (ON / OFF)", ToggleAerator},
    {{10, 105, 135, 144}, "livewell (main)", [](Game& g) { LivewellList(g, Angler::Main); }},
    {{10, 105, 145, 154}, "depth finder on/off", ToggleLcd},
    {{10, 105, 155, 164}, "sound on/off", ToggleSound},
    {{10, 105, 165, 174}, "status (main)", [](Game& g) { ShowStatus(g, Angler::Main); }},
    {{10, 105, 175, 184}, "contour map", ShowContourMap},
    {{10, 105, 185, 194}, "save game", SaveGame},
    {{10, 105, 195, 204}, "about", ShowAbout},
    {{10, 105, 205, 214}, "quit", ConfirmQuit},
    {{549, 577, 180, 200}, "depth finder on", SwitchLcdOn},  // the right panel's buttons
    {{588, 616, 180, 200}, "depth finder off", SwitchLcdOff},
}};

// Every joystick press acts for the partner; the main loop has set the
// partner's flag already.
constexpr std::array<PointerCommand, kJoystickCommandCount + 1> kJoystickCommands = {{
    {kNoRect, "cast (partner)", [](Game& g) { CastCommand(g, Angler::Partner); }},
    {{530, 639, 15, 24},
     "life jacket (partner)",
     [](Game& g) { ToggleJacket(g, Angler::Partner); }},
    {{530, 639, 25, 34}, "fish formula (partner)", FishFormula},
    {{530, 639, 35, 44}, "rod box (partner)", [](Game& g) { RodBoxList(g, Angler::Partner); }},
    {{530, 639, 45, 54},
     "tackle box (partner)",
     [](Game& g) { TackleBoxList(g, Angler::Partner); }},
    {{530, 639, 55, 64}, "livewell (partner)", [](Game& g) { LivewellList(g, Angler::Partner); }},
    {{530, 639, 65, 74}, "status (partner)", [](Game& g) { ShowStatus(g, Angler::Partner); }},
    {{10, 105, 195, 204}, "about", ShowAbout},  // on the left panel
}};

namespace {

// Leaves out entry 0 and moves the others down by one, so rects[0] belongs to command 1. Deriving
// the rectangles from the command table keeps the two in step when an entry is changed.
template <size_t N>
constexpr std::array<HitRect, N - 1> RectanglesOf(const std::array<PointerCommand, N>& table) {
  std::array<HitRect, N - 1> rects{};
  for (size_t n = 1; n < N; ++n) rects[n - 1] = table[n].rect;
  return rects;
}

// These arrays last as long as the program, which kMouseTable and kJoystickTable need, since they
// only point into them.
constexpr auto kMouseRects = RectanglesOf(kMouseCommands);
constexpr auto kJoystickRects = RectanglesOf(kJoystickCommands);

// The runner is made on the first call, so it exists even if another file's start-up code asks for
// it. It starts empty, and the reference lets ReplacePointerCommandRunner change it in place.
PointerCommandRunner& Runner() {
  static PointerCommandRunner runner;
  return runner;
}

// A runner that has been set is handed the command in place of the direct call, and it decides
// whether command.run happens. Keyboard commands do not pass through here.
void RunPointerCommand(Game& g, const PointerCommand& command) {
  if (Runner())
    Runner()(g, command);
  else
    command.run(g);
}

}  // namespace

// The first element is command 1's rectangle, so command n is found at n - 1.
const HitRect* const kMouseTable = kMouseRects.data();
const HitRect* const kJoystickTable = kJoystickRects.data();

const PointerCommand& MouseCommandAt(int x, int y) {
  // HitTest counts rectangles from 1 and gives 0 for a miss, which makes its result a direct index
  // into the command table. This only looks the command up; nothing is run.
  return kMouseCommands[HitTest(x, y, kMouseCommandCount, kMouseTable)];
}

// The same point can mean something else here than for the mouse: (50, 30) is the mouse's anchor
// but misses every joystick rectangle, giving the partner's cast. (50, 200) is the about box in
// both.
const PointerCommand& JoystickCommandAt(int x, int y) {
  return kJoystickCommands[HitTest(x, y, kJoystickCommandCount, kJoystickTable)];
}

void DispatchMouseCommand(Game& g, int n) {
  // The upper bound is inclusive because the table has one entry more than the count, the cast at
  // 0. A number outside the table is ignored.
  if (n >= 0 && n <= kMouseCommandCount) RunPointerCommand(g, kMouseCommands[n]);
}

void DispatchJoystickCommand(Game& g, int n) {
  // Numbers follow kJoystickCommands, not the mouse's table: 4 is the partner's tackle box here
  // and outboard speed 1 there.
  if (n >= 0 && n <= kJoystickCommandCount) RunPointerCommand(g, kJoystickCommands[n]);
}

PointerCommandRunner ReplacePointerCommandRunner(PointerCommandRunner runner) {
  // After the swap the parameter holds the former runner, which goes back to the caller so that it
  // can be restored later. Passing an empty runner makes commands run directly again.
  std::swap(runner, Runner());
  return runner;
}

}  // namespace tw
