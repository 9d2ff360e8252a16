// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/setup_screen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/fatal.h"
#include "lake/lake_files.h"
#include "platform/keycodes.h"
#include "platform/number_format.h"
#include "shell/boss_screen.h"
#include "tournament/printing.h"
#include "tournament/saved_game.h"
#include "ui/calibration.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

namespace {

// Draws the setup screen, turns keys, joystick presses and mouse clicks into choices, and reads
// and writes those choices as a small text file. Item numbers tie it together: arrow keys, letter
// keys and hit-tests all yield one, PressItem acts on it, and SelectSetupItem updates both the
// highlight and the shared setup and lake state. The event loop polls each device in turn, and an
// Outcome tells it to stay, leave or redraw. On drawing, the lake scan must come before
// StartSetupScreen, which needs the lake count, and ShowDevices must come after it, because it
// refines the flags set there. Pointers are taken off before anything under them is redrawn.
constexpr int kBlue = 1, kLightGrey = 7, kDarkGrey = 8, kGreen = 10, kLightCyan = 11,
              kLightRed = 12, kYellow = 14, kWhite = 15;
constexpr uint8_t kEscKey = 27;
constexpr int kLakesPerColumn = 25;
// Items up to this one are choices that get highlighted; 61 to 63 are the buttons.
constexpr int kLastChoiceItem = 60;
constexpr int kPollMs = 20;
// No calibration gives a scale beyond 630 (the screen's width over a
// reading of 1) or below 0.
constexpr double kLargestScale = 1000.0;

// --- Choices file -----------------------------------------------------------

// A joystick scale: a number that a calibration could have given. Anything
// else (no number, "inf", one far too large to be written back) is damaged.
std::optional<double> ParseScale(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  const std::optional<double> value = ParseWholeDecimal(text);
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused along
  // with negative and oversized values.
  if (!value || !(*value >= 0.0 && *value <= kLargestScale)) return std::nullopt;
  return value;
}

// A choice is the first character of its line. A line that is missing or
// empty, or that starts with a character the screen has no item for, leaves
// the choice as it was.
// The first character of a line of the setup file, 0 when there is none.
char FirstCharacterAt(const std::vector<std::string>& lines, size_t index) {
  return index < lines.size() && !lines[index].empty() ? lines[index][0] : 0;
}

// The choice a line of the setup file gives: its first character, when that
// is one of first..last.
template <typename Choice>
Choice ChoiceAt(const std::vector<std::string>& lines, size_t index, Choice first, Choice last,
                Choice otherwise) {
  const char c = FirstCharacterAt(lines, index);
  // The character itself is cast to the enum, so the enumerators must have the file's digit
  // characters as their values and run without gaps from first to last.
  return c >= DigitOf(first) && c <= DigitOf(last) ? static_cast<Choice>(c) : otherwise;
}

// The setup file writes practice as a fourth skill level, after PRO.
constexpr char kPracticeDigit = '3';

// A scale as the file keeps it: two decimals, such as 3.00.
std::string TwoDecimals(double value) {
  // Working in whole hundredths rounds once and avoids the locale. 2.5 gives 250, written "2.50";
  // 1.05 gives 105, whose remainder "5" is padded to "05" for "1.05".
  const long long hundredths = std::llround(std::abs(value) * 100.0);
  std::string digits = std::to_string(hundredths % 100);
  if (digits.size() < 2) digits.insert(0, "0");
  return (value < 0 ? "-" : "") + std::to_string(hundredths / 100) + "." + digits;
}

// --- Items and their places -------------------------------------------------

// The hit-test table, item n in entry n - 1.
std::array<HitRect, 63> MakeHitTable() {
  std::array<HitRect, 63> t{};
  for (int n = 1; n <= kLakesPerColumn; ++n) {
    // Each row is 10 pixels high and inclusive at both ends, so rows touch without overlapping:
    // item 1 covers y 14 to 23, item 2 covers 24 to 33. Item 26 shares item 1's rows in the right
    // column.
    const int16_t y1 = int16_t(14 + 10 * (n - 1)), y2 = int16_t(23 + 10 * (n - 1));
    t[n - 1] = {9, 265, y1, y2};
    t[n + kLakesPerColumn - 1] = {270, 488, y1, y2};
  }
  // Entry 50 is the restore item, placed directly under the last lake row, which ends at y 263.
  t[50] = {270, 488, 264, 273};
  // These tops must match those in ChoicePlace, or a click would land on a different device than
  // the one drawn there.
  const int16_t deviceTops[] = {45, 60, 95, 110, 125};
  for (int i = 0; i < 5; ++i) t[51 + i] = {510, 630, deviceTops[i], int16_t(deviceTops[i] + 14)};
  for (int i = 0; i < 4; ++i) t[56 + i] = {510, 630, int16_t(180 + 20 * i), int16_t(199 + 20 * i)};
  // The three buttons, OK, SAVE and PRINT. The same rectangles are repeated where the buttons are
  // drawn and where they are pressed, so all three places have to change together.
  t[60] = {520, 560, 300, 330};
  t[61] = {572, 612, 300, 330};
  t[62] = {426, 508, 300, 330};
  return t;
}
const std::array<HitRect, 63> kHitTable = MakeHitTable();

struct Place {
  int textX, textY;  // the bar starts one pixel up and left of the text
};

// Lake 25 is row 24 of the left column, at y 255; lake 26 starts the right column again at y 15.
Place LakeEntryPlace(int n) {
  const int row = (n - 1) % kLakesPerColumn;
  return {n <= kLakesPerColumn ? 10 : 271, 15 + 10 * row};
}

// In item order from kMainMouseItem on, so item 57 finds its name at index 5. KEYBOARD appears
// twice because each player has an entry for it.
constexpr std::array<std::string_view, 9> kChoiceNames = {
    "MOUSE",  "KEYBOARD",     "JOYSTICK",     "KEYBOARD", "NONE",
    "NOVICE", "INTERMEDIATE", "PROFESSIONAL", "PRACTICE"};

// Device items take their uneven rows from the table; skill items are 20 pixels apart, so item 58
// is at y 200.
Place ChoicePlace(int item) {
  constexpr int kDeviceTops[] = {45, 60, 95, 110, 125};
  if (item <= kPartnerNoneItem) return {510, kDeviceTops[item - kMainMouseItem]};
  return {510, 180 + 20 * (item - kNoviceItem)};
}

std::string LakeEntryText(const Game& g, int n) {
  if (n == kRestoreItem) return "[51] RESTORE saved game";
  const auto& entry = g.state.lake.lakeList.entries[n - 1];
  return "[" + std::to_string(n) + "] " + entry.name.str();
}

// The bar is filled before the text is written, which both sets the highlight and wipes the
// previous one. Calling it again for the same entry is therefore harmless.
void DrawLakeEntry(Game& g, int n, bool selected) {
  Graphics& gfx = g.gfx;
  const Place p = n == kRestoreItem ? Place{271, 265} : LakeEntryPlace(n);
  gfx.setFillStyle(kSolidFill, selected ? kLightGrey : kBlue);
  gfx.bar(p.textX - 1, p.textY - 1, p.textX - 1 + 215, p.textY - 1 + 9);
  const bool red = n == kRestoreItem || n > 50;
  gfx.setColor(red ? kLightRed : selected ? kBlue : kLightGrey);
  gfx.outTextXY(p.textX, p.textY, LakeEntryText(g, n));
}

void DrawChoice(Game& g, int item, bool selected) {
  Graphics& gfx = g.gfx;
  const Place p = ChoicePlace(item);
  // The skill names run to twelve characters, 96 pixels in the 8-pixel default font, which from x
  // 510 would pass the 581 that is enough for the device names.
  const int right = item >= kNoviceItem ? g.state.screen.maxX - 26 : 581;
  gfx.setFillStyle(kSolidFill, selected ? kLightGrey : kBlue);
  gfx.bar(p.textX - 1, p.textY - 1, right, p.textY + 8);
  gfx.setColor(selected ? kBlue : kLightGrey);
  gfx.outTextXY(p.textX, p.textY, kChoiceNames[item - kMainMouseItem]);
}

constexpr Place kAsterisks[] = {{22, 265}, {501, 30}, {501, 80}, {501, 160}};

void DrawAsterisk(Game& g, int box, bool shown) {
  const Place p = kAsterisks[box - 1];
  if (shown) {
    g.gfx.setColor(kGreen);
    g.gfx.outTextXY(p.textX, p.textY, "*");
    return;
  }
  // Erasing fills the 8-pixel character cell with the box's own blue, so this colour has to follow
  // the colour of the boxes.
  g.gfx.setFillStyle(kSolidFill, kBlue);
  g.gfx.bar(p.textX, p.textY - 1, p.textX + 7, p.textY + 7);
}

// --- Drawing the screen -----------------------------------------------------

void DrawBoxesAndTitles(Game& g) {
  Graphics& gfx = g.gfx;
  const int right = g.state.screen.maxX, bottom = g.state.screen.maxY;
  gfx.setBkColor(4);
  gfx.clearDevice();
  FramedBox(g, 2, 5, 490, 280, kBlue, kWhite);
  FramedBox(g, 495, 5, right - 5, 150, kBlue, kWhite);
  FramedBox(g, 495, 155, right - 5, 280, kBlue, kWhite);
  FramedBox(g, 2, 284, right - 5, bottom - 5, kBlue, kWhite);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setColor(kWhite);
  gfx.outTextXY(530, 10, "CONTROLS:");
  gfx.outTextXY(520, 160, "SKILL LEVEL:");
  gfx.setColor(kLightRed);
  gfx.outTextXY(510, 30, "MAIN PLAYER");
  gfx.outTextXY(510, 80, "PARTNER");
  gfx.setColor(kLightGrey);
  // Every choice starts out unselected here; ShowDevices lays the highlights over them once the
  // devices are known.
  for (int item = kMainMouseItem; item <= kPracticeItem; ++item) {
    const Place p = ChoicePlace(item);
    gfx.outTextXY(p.textX, p.textY, kChoiceNames[item - kMainMouseItem]);
  }
}

void ScanWithNotice(Game& g) {
  Graphics& gfx = g.gfx;
  gfx.setColor(kYellow);
  gfx.setTextStyle(kTriplexFont, 0, 3);
  gfx.outTextXY(20, 75, "Checking the available fishing areas....");
  // The large font is only for the notice. The small one is set again before the scan, so that the
  // entries drawn afterwards fit their 10-pixel rows.
  gfx.setTextStyle(kDefaultFont, 0, 1);
  ScanLakeList(g);
  // Wipes the notice before the lake entries are drawn, since it lies across their rows.
  gfx.setFillStyle(kSolidFill, kBlue);
  gfx.bar(15, 75, 470, 150);
}

void DrawHelpAndButtons(Game& g) {
  Graphics& gfx = g.gfx;
  gfx.setColor(kLightCyan);
  const std::string arrows = "Use \x18 \x19 \x1a \x1b to make your choices or click on them.";
  gfx.outTextXY(10, 290, arrows);
  gfx.outTextXY(10, 300, "The green asterisk (*) indicates which box is");
  gfx.outTextXY(10, 310, "active. Press P to print the manual, S to save");
  gfx.outTextXY(10, 320, "your choices or O to just play with these choices.");
  gfx.outTextXY(10, 330, "You can also click on the buttons. Good fishin'!");
  struct Button {
    int x1, x2;
    std::string_view label;
  };
  for (const Button& b :
       {Button{426, 508, "PRINT"}, Button{520, 560, "OK"}, Button{572, 612, "SAVE"}}) {
    DrawButton(g, b.x1, 300, b.x2, 330, kLightGrey, 2, 5, kWhite, kDarkGrey);
    ButtonLabel(g, b.x1, 300, b.x2, 330, 0, b.label);
  }
  // The coordinates given to the later text calls are top left corners, so the justification must
  // be left and top once the button labels are done.
  gfx.setTextJustify(kLeftText, kTopText);
}

// The device flags as the screen finds the devices, and the highlights that
// show them.
void ShowDevices(Game& g) {
  // Expects the flags as StartSetupScreen left them. A choice whose device is not there falls
  // back: without a mouse driver the main player gets the keyboard, while mainDevice keeps the
  // stored choice.
  SetupState& s = g.state.setup;
  SetUpPointerDevices(g);
  s.mainUsesMouse = s.mouseDriverPresent && s.mainDevice != MainDevice::Keyboard;
  s.partnerUsesJoystick =
      g.state.screen.joystick.present && s.partnerDevice == PartnerDevice::Joystick;
  s.mainUsesKeyboard = !s.mainUsesMouse;
  DrawChoice(g, s.mainUsesMouse ? kMainMouseItem : kMainKeyboardItem, true);
  // A stored joystick that is not found ends here too. Unlike the main player's fallback, this one
  // changes partnerDevice itself, so a later SAVE writes None.
  if (!s.partnerUsesKeyboard && !s.partnerUsesJoystick) {
    s.noPartner = true;
    s.partnerDevice = PartnerDevice::None;
    DrawChoice(g, kPartnerNoneItem, true);
  } else if (s.partnerUsesJoystick) {
    s.partnerUsesKeyboard = false;
    DrawChoice(g, kPartnerJoystickItem, true);
  } else if (!s.mainUsesKeyboard && !s.noPartner) {
    s.partnerUsesKeyboard = true;
    DrawChoice(g, kPartnerKeyboardItem, true);
  }
  // Practice is played at the professional level, so both items light up, as they do in
  // SelectSkill.
  if (s.practice) {
    DrawChoice(g, kProfessionalItem, true);
    DrawChoice(g, kPracticeItem, true);
  } else {
    DrawChoice(g, kNoviceItem + PlaceOf(s.skill), true);
  }
}

// The arrow goes on last and HidePointers takes it off first. Keep the two orders mirrored,
// because the pointers can overlap.
void DrawPointers(Game& g) {
  ScreenState& sc = g.state.screen;
  if (sc.joystick.present) DrawCrosshair(g);
  if (g.state.setup.mouseDriverPresent) {
    sc.mouse.shape = kArrowShape;
    DrawSprite(g, sc.mouse.sprite.x, sc.mouse.sprite.y, kArrowShape);
  }
}

// Goes by what is drawn rather than by which devices exist, so it can be called when a pointer is
// not on the screen.
void HidePointers(Game& g) {
  ScreenState& sc = g.state.screen;
  if (sc.mouse.spriteDrawn) HideSprite(g);
  if (sc.joystick.crosshairDrawn) HideCrosshair(g);
}

// The whole screen drawn from the current choices.
SetupScreen DrawSetupScreen(Game& g, bool scan) {
  DrawBoxesAndTitles(g);
  if (scan) ScanWithNotice(g);
  // All kMaxLakes rows are drawn, also those past the number of lakes found; SelectSetupItem
  // ignores a choice of one of these.
  for (int n = 1; n <= kMaxLakes; ++n) DrawLakeEntry(g, n, false);
  // Has to follow the scan: the stored lake number is checked against the lake count here, and the
  // map file name is taken from the list.
  SetupScreen screen = StartSetupScreen(g);
  if (screen.restoreOffered) {
    g.gfx.setColor(kLightRed);
    g.gfx.outTextXY(271, 265, LakeEntryText(g, kRestoreItem));
  }
  DrawHelpAndButtons(g);
  DrawLakeEntry(g, screen.currentLake, true);
  ShowDevices(g);
  DrawPointers(g);
  // A key typed ahead stays in the buffer for the event loop, which reads
  // it with its extended flag.
  DrawAsterisk(g, 1, true);
  return screen;
}

// --- The buttons ------------------------------------------------------------

void ShowPrintNotice(Game& g) {
  Graphics& gfx = g.gfx;
  FramedBox(g, 1, 0, 320, 120, kLightGrey, kBlue);
  gfx.setColor(kLightRed);
  gfx.outTextXY(10, 10, "PRINT Tarnwick Instruction Manual");
  gfx.setColor(kBlue);
  constexpr std::string_view kLines[] = {
      "The manual is over twenty pages long.",  "Be sure that your printer has enough",
      "paper loaded and is \"on line\". Press", "ESC to cancel this command, any other",
      "key to start printing. To stop",         "printing at any time, press ESC. Your",
      "printer may continue to print until",    "it has emptied it's buffer."};
  int y = 30;
  for (std::string_view line : kLines) {
    gfx.outTextXY(10, y, line);
    y += 10;
  }
}

// Never waits: it takes the keys already typed, dropping others until it meets an ESC. PrintReport
// is given it as the way to stop printing.
bool EscWaiting(Game& g) {
  while (g.platform.keyPressed())
    if (ReadKey(g) == kEscKey) return true;
  return false;
}

}  // namespace

std::vector<std::string> ManualReport(const std::vector<std::string>& lines) {
  constexpr size_t kPrintedWidth = 80;
  std::vector<std::string> report;
  // The test for at == 0 gives an empty line its one pass. A line of 165 characters gives pieces
  // of 80, 80 and 5; one of exactly 80 gives a single piece.
  for (const std::string& line : lines)
    for (size_t at = 0; at == 0 || at < line.size(); at += kPrintedWidth)
      report.push_back(line.substr(std::min(at, line.size()), kPrintedWidth));
  return report;
}

namespace {

void PrintManual(Game& g) {
  PressButton(g, 426, 300, 508, 330, 2, 5, kLightGrey);
  auto lines = g.platform.files.readLines(kManualFile, kManualFileLimit);
  if (!lines) {
    ShowMessage(
        g,
        {"The file TKMAN.DOC was not found in the", "current directory. Make sure it is in the",
         "same directory as TARNWICK. Press any key."},
        WaitMode::Key);
    // The key that dismissed the message is still in lastKey, and KeyboardTurn would take it as a
    // command; an S, for instance, would press SAVE.
    g.state.screen.lastKey = 0;
    return;
  }
  if (!PrinterTest(g)) return;
  // The pointers must be off before the area is copied, or they would be part of the copy and be
  // stamped back with it.
  HidePointers(g);
  const Block under = g.gfx.getImage(1, 0, 320, 120);
  ShowPrintNotice(g);
  const uint8_t key = ReadKey(g);
  // The notice comes off before printing starts, whichever key was pressed.
  g.gfx.putImage(1, 0, under, 0);
  DrawPointers(g);
  // Printed like every report, until its end or an ESC.
  if (key != kEscKey) PrintReport(g, ManualReport(*lines), EscWaiting);
  g.state.screen.lastKey = 0;
}

// Stay lets the loop go on to the next device, Leave ends the screen, and Redraw builds it anew
// after something else has covered it.
enum class Outcome { Stay, Leave, Redraw };

// A day needs a lake: without one the players are told where the game
// looked and stay here, where they can still print the manual or quit.
Outcome LeaveForALake(Game& g) {
  if (g.state.lake.lakeList.count > 0) return Outcome::Leave;
  ShowNoLakeFilesMessage(g);
  return Outcome::Stay;
}

Outcome PressOk(Game& g) {
  PressButton(g, 520, 300, 560, 330, 2, 5, kLightGrey);
  return LeaveForALake(g);
}

// The choices are saved even when there is no lake to play them on.
Outcome PressSave(Game& g) {
  PressButton(g, 572, 300, 612, 330, 2, 5, kLightGrey);
  WriteSetupChoices(g);
  return LeaveForALake(g);
}

// The pointers come off while the highlights change under them.
void SelectUnderPointers(Game& g, SetupScreen& screen, int item) {
  HidePointers(g);
  SelectSetupItem(g, screen, item);
  DrawPointers(g);
}

// Choices and buttons both arrive here, whichever device gave them. A number that is neither, such
// as 0, does nothing and stays.
Outcome PressItem(Game& g, SetupScreen& screen, int item) {
  if (item >= 1 && item <= kLastChoiceItem) SelectUnderPointers(g, screen, item);
  if (item == kOkItem) return PressOk(g);
  if (item == kSaveItem) return PressSave(g);
  if (item == kPrintItem) PrintManual(g);
  return Outcome::Stay;
}

// --- The event loop ---------------------------------------------------------

Outcome ExtendedKey(Game& g, SetupScreen& screen, uint8_t scanCode) {
  // Alt-Z returns at once because the redraw replaces the whole screen; the other keys go on to
  // refresh the asterisks and pointers below.
  switch (scanCode) {
    case scan::kAltZ: ShowBossScreen(g); return Outcome::Redraw;
    case scan::kUp:
    case scan::kDown:
      SelectUnderPointers(g, screen, NextItemInBox(g, screen, scanCode == scan::kDown));
      break;
    // Left and right go round the four boxes, from 1 back to 4 and from 4 on to 1. Only the active
    // box changes, not a choice.
    case scan::kLeft: screen.activeBox = screen.activeBox == 1 ? 4 : screen.activeBox - 1; break;
    case scan::kRight: screen.activeBox = screen.activeBox == 4 ? 1 : screen.activeBox + 1; break;
    case scan::kShiftF2: CalibrateJoystick(g); break;
    default: break;
  }
  HidePointers(g);
  for (int box = 1; box <= 4; ++box) DrawAsterisk(g, box, box == screen.activeBox);
  DrawPointers(g);
  // A key left over from calibration or a message must not reach KeyboardTurn as the next command.
  g.state.screen.lastKey = 0;
  return Outcome::Stay;
}

Outcome PlainKey(Game& g, SetupScreen& screen, uint8_t key) {
  switch (std::toupper(key)) {
    case 'O': return PressItem(g, screen, kOkItem);
    case 'S': return PressItem(g, screen, kSaveItem);
    case 'P': return PressItem(g, screen, kPrintItem);
    default: return Outcome::Stay;
  }
}

// A key already held in lastKey goes first and counts as a plain key. Otherwise the keyboard is
// read only when a key is waiting, so the joystick and mouse still get their turns.
Outcome KeyboardTurn(Game& g, SetupScreen& screen) {
  ScreenState& sc = g.state.screen;
  bool extended = false;
  uint8_t key = sc.lastKey;
  sc.lastKey = 0;
  if (key == 0) {
    if (!g.platform.keyPressed()) return Outcome::Stay;
    key = ReadKey(g, &extended);
  }
  return extended ? ExtendedKey(g, screen, key) : PlainKey(g, screen, key);
}

Outcome JoystickTurn(Game& g, SetupScreen& screen) {
  JoystickState& j = g.state.screen.joystick;
  if (!j.present) return Outcome::Stay;
  PollJoystick(g);
  // Only the change from no button to some button counts, so holding one down acts once.
  // buttonsBefore is stored before acting, so every poll has the previous state to compare with.
  const bool newPress = j.buttonsNow != 0 && j.buttonsBefore == 0;
  j.buttonsBefore = j.buttonsNow;
  if (!newPress) return Outcome::Stay;
  return PressItem(g, screen, HitTest(j.crosshair.x, j.crosshair.y, 63, kHitTable.data()));
}

Outcome MouseTurn(Game& g, SetupScreen& screen) {
  MouseState& m = g.state.screen.mouse;
  if (!g.state.setup.mouseDriverPresent) return Outcome::Stay;
  const MouseReading r = g.platform.mouseRead();
  // The arrow is redrawn only when the mouse has moved. Its old position is passed along with the
  // new one, so it is stored only after the move.
  if (r.x != m.sprite.x || r.y != m.sprite.y) {
    MoveSprite(g, r.x, r.y, m.sprite.x, m.sprite.y, kArrowShape);
    m.sprite = {r.x, r.y};
  }
  const bool newPress = r.buttons != 0 && m.buttonsBefore == 0;
  m.buttonsBefore = r.buttons;
  if (!newPress) return Outcome::Stay;
  return PressItem(g, screen, HitTest(r.x, r.y, 63, kHitTable.data()));
}

void LeaveSetupScreen(Game& g) {
  HidePointers(g);
  g.gfx.setBkColor(0);
  g.gfx.clearDevice();
  g.state.screen.lastKey = 0;
}

}  // namespace

// The lines are, in order: horizontal scale, vertical scale, main device, partner device, skill
// and lake number. A short file is accepted, and each missing choice keeps its current value.
void ReadSetupChoices(Game& g) {
  auto lines = g.platform.files.readLines(kSetupChoicesFile, kSetupChoicesLimit);
  if (!lines) return;
  SetupState& s = g.state.setup;
  JoystickState& j = g.state.screen.joystick;
  auto scaleX = lines->size() > 0 ? ParseScale((*lines)[0]) : std::nullopt;
  auto scaleY = lines->size() > 1 ? ParseScale((*lines)[1]) : std::nullopt;
  // A damaged number loses both scales: the stick is then calibrated afresh.
  if (scaleX && scaleY) {
    j.scaleX = *scaleX;
    j.scaleY = *scaleY;
  } else {
    j.scaleX = 2.5;
    j.scaleY = 1.0;
  }
  s.mainDevice = ChoiceAt(*lines, 2, MainDevice::Mouse, MainDevice::Keyboard, s.mainDevice);
  s.partnerDevice =
      ChoiceAt(*lines, 3, PartnerDevice::Joystick, PartnerDevice::None, s.partnerDevice);
  // The practice digit lies outside the range ChoiceAt accepts for a skill, so it is tested first
  // and mapped to professional with the practice flag set.
  if (FirstCharacterAt(*lines, 4) == kPracticeDigit) {
    s.skill = Skill::Professional;
    s.practice = true;
  } else {
    s.skill = ChoiceAt(*lines, 4, Skill::Novice, Skill::Professional, s.skill);
  }
  if (lines->size() > 5) {
    // Two characters are enough for a lake number. The trim handles a one-digit line such as "7"
    // followed by a carriage return. Whether that lake exists is checked later, in
    // StartSetupScreen.
    std::string number = (*lines)[5].substr(0, 2);
    while (!number.empty() && (number.back() == '\r' || number.back() == ' ')) number.pop_back();
    s.lakeNumber = number;
  }
}

void WriteSetupChoices(Game& g) {
  const SetupState& s = g.state.setup;
  const JoystickState& j = g.state.screen.joystick;
  // The order must match what ReadSetupChoices expects. Practice is written in place of the skill,
  // since the skill alone would read back as plain professional.
  const std::vector<std::string> lines = {
      TwoDecimals(j.scaleX),
      TwoDecimals(j.scaleY),
      std::string(1, DigitOf(s.mainDevice)),
      std::string(1, DigitOf(s.partnerDevice)),
      std::string(1, s.practice ? kPracticeDigit : DigitOf(s.skill)),
      s.lakeNumber.str()};
  if (!g.platform.files.writeLines(kSetupChoicesFile, lines))
    RunTimeIoError(g, kDiskWriteError, kSetupChoicesFile);
}

SetupScreen StartSetupScreen(Game& g) {
  SetupState& s = g.state.setup;
  // Derived from the stored codes alone; ShowDevices corrects them for the devices that are really
  // there.
  s.partnerUsesJoystick = s.mainUsesMouse = s.noPartner = false;
  s.mainUsesKeyboard = s.mainDevice == MainDevice::Keyboard;
  s.partnerUsesKeyboard = s.partnerDevice == PartnerDevice::Keyboard;
  s.noPartner = s.partnerDevice == PartnerDevice::None;
  SetupScreen screen;
  int number = 0;
  // Text that is not a number leaves number at 0. Both that and a number past the list choose lake
  // 1: a stored 12 with 8 lakes present gives 1.
  std::from_chars(s.lakeNumber.view().data(), s.lakeNumber.view().data() + s.lakeNumber.size(),
                  number);
  const int count = g.state.lake.lakeList.count;
  screen.currentLake = number >= 1 && number <= count ? number : 1;
  screen.selectedEntry = screen.currentLake;
  screen.restoreOffered = SavedGameExists(g);
  // With no lakes there is no entry to take a name from, so the stored number and map file name
  // stay as they are.
  if (count > 0) {
    s.lakeNumber = std::to_string(screen.currentLake);
    g.state.lake.mapFileName = g.state.lake.lakeList.entries[screen.currentLake - 1].fileName;
  }
  return screen;
}

// Uses the flags, not the stored device codes, so the arrow keys start from what is really in use
// after any fallback.
int CurrentItemOfBox(const Game& g, const SetupScreen& screen) {
  const SetupState& s = g.state.setup;
  switch (screen.activeBox) {
    case 1: return screen.selectedEntry;
    case 2: return s.mainUsesKeyboard ? kMainKeyboardItem : kMainMouseItem;
    case 3:
      return s.partnerUsesKeyboard   ? kPartnerKeyboardItem
             : s.partnerUsesJoystick ? kPartnerJoystickItem
                                     : kPartnerNoneItem;
    default: return s.practice ? kPracticeItem : kNoviceItem + PlaceOf(s.skill);
  }
}

// Only works out the target. If SelectSetupItem then refuses it, the flags stay put and the next
// key starts from the same item.
int NextItemInBox(const Game& g, const SetupScreen& screen, bool down) {
  const int item = CurrentItemOfBox(g, screen);
  auto cycle = [&](int first, int last) {
    if (down) return item >= last ? first : item + 1;
    return item <= first ? last : item - 1;
  };
  switch (screen.activeBox) {
    case 1: {
      const int count = g.state.lake.lakeList.count;
      // The restore item sits between the last lake and the first. With 8 lakes, Down goes 8, 51,
      // 1 and Up goes 1, 51, 8; when no restore is offered, 8 and 1 are neighbours.
      const int afterLast = screen.restoreOffered ? kRestoreItem : 1;
      const int beforeFirst = screen.restoreOffered ? kRestoreItem : count;
      if (item == kRestoreItem) return down ? 1 : count;
      if (down) return item >= count ? afterLast : item + 1;
      return item <= 1 ? beforeFirst : item - 1;
    }
    case 2: return item == kMainMouseItem ? kMainKeyboardItem : kMainMouseItem;
    case 3: return cycle(kPartnerJoystickItem, kPartnerNoneItem);
    default: return cycle(kNoviceItem, kPracticeItem);
  }
}

namespace {

void SelectLake(Game& g, SetupScreen& screen, int item) {
  // The old entry is cleared before the new one is lit, so choosing the same entry again leaves it
  // highlighted.
  DrawLakeEntry(g, screen.selectedEntry, false);
  DrawLakeEntry(g, item, true);
  screen.selectedEntry = item;
  // Restore only sets the request: the lake, its number and its map file stay chosen, and picking
  // a lake afterwards withdraws the request.
  if (item == kRestoreItem) {
    screen.restoreRequested = true;
    return;
  }
  screen.currentLake = item;
  screen.restoreRequested = false;
  g.state.lake.mapFileName = g.state.lake.lakeList.entries[item - 1].fileName;
  g.state.setup.lakeNumber = std::to_string(item);
}

// Refusals return before anything changes, so the highlights, the flags and the stored code stay
// in step. Without a mouse driver the mouse is refused silently.
void SelectMainDevice(Game& g, int item) {
  SetupState& s = g.state.setup;
  if (item == kMainMouseItem) {
    if (!s.mouseDriverPresent) return;
    s.mainDevice = MainDevice::Mouse;
  } else {
    if (s.partnerUsesKeyboard) {
      ShowTwoDeviceRule(g);
      return;
    }
    s.mainDevice = MainDevice::Keyboard;
  }
  DrawChoice(g, item, true);
  DrawChoice(g, item == kMainMouseItem ? kMainKeyboardItem : kMainMouseItem, false);
  s.mainUsesMouse = item == kMainMouseItem;
  s.mainUsesKeyboard = !s.mainUsesMouse;
}

void SelectPartnerDevice(Game& g, int item) {
  SetupState& s = g.state.setup;
  if (item == kPartnerJoystickItem) {
    // The stick is probed at the moment it is chosen, and both axes reading 0 means none was
    // found. One axis at 0 is still accepted.
    const JoystickReading r = g.platform.joystickPosition();
    if (r.x == 0 && r.y == 0) {
      ShowMessage(g, {"Tarnwick cannot find a joystick..."}, WaitMode::Idle);
      return;
    }
  }
  if (item == kPartnerKeyboardItem && s.mainUsesKeyboard) {
    ShowTwoDeviceRule(g);
    return;
  }
  // The items follow the order of the enum, so the difference is the place: item 54 is place 0, 55
  // is 1 and 56 is 2.
  s.partnerDevice = ChoiceAtPlace<PartnerDevice>(item - kPartnerJoystickItem);
  for (int other = kPartnerJoystickItem; other <= kPartnerNoneItem; ++other)
    DrawChoice(g, other, other == item);
  s.partnerUsesJoystick = item == kPartnerJoystickItem;
  s.partnerUsesKeyboard = item == kPartnerKeyboardItem;
  s.noPartner = item == kPartnerNoneItem;
}

void SelectSkill(Game& g, int item) {
  SetupState& s = g.state.setup;
  // All four are cleared first because practice may have lit two of them.
  for (int other = kNoviceItem; other <= kPracticeItem; ++other) DrawChoice(g, other, false);
  s.practice = item == kPracticeItem;
  s.skill = s.practice ? Skill::Professional : ChoiceAtPlace<Skill>(item - kNoviceItem);
  DrawChoice(g, s.practice ? kProfessionalItem : item, true);
  if (s.practice) DrawChoice(g, kPracticeItem, true);
}

}  // namespace

void SelectSetupItem(Game& g, SetupScreen& screen, int item) {
  // The tests go up through the item ranges, each relying on the ones before it, so their order
  // matters. Lakes past the count and a restore that is not offered are ignored.
  if (item >= 1 && item <= kMaxLakes) {
    if (item <= g.state.lake.lakeList.count) SelectLake(g, screen, item);
  } else if (item == kRestoreItem) {
    if (screen.restoreOffered) SelectLake(g, screen, item);
  } else if (item <= kMainKeyboardItem) {
    SelectMainDevice(g, item);
  } else if (item <= kPartnerNoneItem) {
    SelectPartnerDevice(g, item);
  } else if (item <= kPracticeItem) {
    SelectSkill(g, item);
  }
}

bool ShowSetupScreen(Game& g, bool firstShowing) {
  SetupScreen screen = DrawSetupScreen(g, firstShowing);
  for (;;) {
    // The device choices may have changed the pads' roles.
    SetPadScreen(g, PadScreen::Setup);
    // A device gets its turn only while the ones before it had nothing decisive to report, so a
    // Leave or Redraw is not overwritten by a later device.
    Outcome outcome = KeyboardTurn(g, screen);
    if (outcome == Outcome::Stay) outcome = JoystickTurn(g, screen);
    if (outcome == Outcome::Stay) outcome = MouseTurn(g, screen);
    if (outcome == Outcome::Leave) break;
    if (outcome == Outcome::Redraw) {
      // The new state starts with the lake box active and no restore requested; the lake itself
      // comes back from the stored number. The list is not scanned again.
      screen = DrawSetupScreen(g, false);
      continue;
    }
    // Waiting is skipped while keys are queued, so typed-ahead input is handled without a delay
    // for each key.
    if (!g.platform.keyPressed()) IdleForInput(g, kPollMs);
  }
  LeaveSetupScreen(g);
  return screen.restoreRequested;
}

void ShowTwoDeviceRule(Game& g) {
  ShowMessage(g,
              {"Tarnwick requires TWO methods of input to play in the",
               "two player mode. You have tried to select the KEYBOARD",
               "for both players. Please choose either the mouse or the",
               "joystick for one of the players or select NONE for",
               "player #2. If you don't have either a mouse or joystick,",
               "you will have to play in single player mode. Press any key"},
              WaitMode::Key);
  // Takes one more key if it is already waiting, then clears lastKey, so that dismissing the
  // message does not also work a command on the setup screen.
  if (g.platform.keyPressed()) ReadKey(g);
  g.state.screen.lastKey = 0;
}

}  // namespace tw
