// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "fishing/tackle_box.h"

#include <array>
#include <string>
#include <string_view>

#include "fishing/tackle.h"
#include "tournament/clock.h"
#include "ui/dot_text.h"
#include "ui/draw_kit.h"
#include "ui/pointers.h"

namespace tw {

namespace {

// Lets an angler rig the rod in hand through nested panels for drawer, bait and colour, and
// supplies the row-picking loop they run on. A panel saves the screen beneath it, draws its rows,
// hands PickRow a RowPicker and a reference to the angler's own field, and puts the screen back.
// The choice is therefore live in the angler's state while the highlight moves, and reaches the
// rod only when TackleBox stores it at the end. The screen's lastKey tells the callers whether a
// list ended with ESC. Pointers must be off the screen whenever a panel is drawn or removed, since
// they hold a saved background.
constexpr uint8_t kEnterKey = 13, kEscKey = 27;
// These count only when the key was read as extended: as plain characters 72 and 80 are the
// letters H and P.
constexpr uint8_t kUpScan = 72, kDownScan = 80;
constexpr int kPollMs = 20;  // how long the loop sleeps when nothing happened
constexpr int kTackleBoxSeconds = 60;

// --- The selection loop ------------------------------------------------------

bool UsesMouse(const Game& g, Angler who) {
  // The mouse serves only the main player and the joystick only the partner, so at most one of
  // these two tests is true for an angler.
  return who == Angler::Main && g.state.setup.mainUsesMouse;
}
bool UsesJoystick(const Game& g, Angler who) {
  return who == Angler::Partner && g.state.setup.partnerUsesJoystick;
}

// Steps off either end come in at the other: with 6 rows, 0 becomes 6 and 7 becomes 1.
int Wrapped(int row, int count) {
  if (row < 1) return count;
  if (row > count) return 1;
  return row;
}

// Rows are drawn with the angler's pointer off the screen, so the pointer's
// saved background stays true.
void DrawPickerRow(Game& g, Angler who, const RowPicker& p, int row, RowColours colours) {
  // Remembers whether the pointer was visible, so that a redraw made while it is already hidden
  // does not bring it back.
  const bool shown = HideOwnPointer(g, who);
  p.drawRow(row, colours);
  if (shown) ShowOwnPointer(g, who);
}

// The old row is cleared before the new one is lit. Bars in the six-pixel lists share a pixel line
// (row 1 covers y 19 to 25, row 2 covers 25 to 31), so the other order would cut into the new
// highlight. Moving to the same row simply leaves it lit.
void MoveTo(Game& g, Angler who, const RowPicker& p, int& row, int to) {
  DrawPickerRow(g, who, p, row, kPlainFill);
  row = to;
  DrawPickerRow(g, who, p, row, kHighlightFill);
}

// Nothing lets the next device be polled and, if all are quiet, the loop sleep. Acted goes round
// again at once, and Done ends the list.
enum class Step { Nothing, Acted, Done };

Step PickWithKey(Game& g, Angler who, const RowPicker& p, int& row) {
  if (!g.platform.keyPressed()) return Step::Nothing;
  bool extended = false;
  const uint8_t key = ReadKey(g, &extended);
  // An extended key is stored as 0, so its scan code cannot be mistaken for a character when
  // lastKey is tested later.
  g.state.screen.lastKey = extended ? 0 : key;
  // Other plain keys are swallowed: they count as activity but leave the row alone.
  if (!extended) return key == kEscKey || key == kEnterKey ? Step::Done : Step::Acted;
  if (key == kUpScan) MoveTo(g, who, p, row, Wrapped(row - 1, p.keyRows));
  if (key == kDownScan) MoveTo(g, who, p, row, Wrapped(row + 1, p.keyRows));
  return Step::Acted;
}

int RowUnder(const RowPicker& p, Point at) {
  return HitTest(at.x, at.y, static_cast<int>(p.pointerRows.size()), p.pointerRows.data());
}

// The sprite follows the mouse; a new left press takes the row under it (a
// press elsewhere keeps the row), the right button ends the list.
Step PickWithMouse(Game& g, const RowPicker& p, int& row) {
  MouseState& m = g.state.screen.mouse;
  const MouseReading r = g.platform.mouseRead();
  Step step = Step::Nothing;
  if (r.x != m.sprite.x || r.y != m.sprite.y) {
    // MoveSprite takes both the new and the old position, so m.sprite may only be overwritten
    // after this call.
    MoveSprite(g, r.x, r.y, m.sprite.x, m.sprite.y, MouseShapeAt(r.x));
    step = Step::Acted;
  }
  m.read = {r.x, r.y};
  m.sprite = {r.x, r.y};
  m.shape = MouseShapeAt(r.x);
  g.angler(Angler::Main).cursor = m.sprite;
  m.buttonsNow = r.buttons;
  // Only a change of the buttons is acted on, so holding one down does not repeat the pick.
  if (m.buttonsNow == m.buttonsBefore) return step;
  m.buttonsBefore = m.buttonsNow;
  // Both tests compare the whole button value, so a press that leaves both buttons down (3)
  // neither picks a row nor ends the list.
  if (m.buttonsNow == 2) return Step::Done;
  if (m.buttonsNow != 1) return Step::Acted;
  const int hit = RowUnder(p, m.sprite);
  // A miss passes the current row as its own target, which redraws it highlighted.
  MoveTo(g, Angler::Main, p, row, hit > 0 ? hit : row);
  return Step::Acted;
}

// As the mouse, except that a press of the first button outside every row
// ends the list.
Step PickWithJoystick(Game& g, const RowPicker& p, int& row) {
  JoystickState& j = g.state.screen.joystick;
  // A copy, because j refers to the live state and the old position is needed after the poll.
  const Point before = j.crosshair;
  PollJoystick(g);
  g.angler(Angler::Partner).cursor = j.crosshair;
  Step step = before.x != j.crosshair.x || before.y != j.crosshair.y ? Step::Acted : Step::Nothing;
  if (j.buttonsNow == j.buttonsBefore) return step;
  j.buttonsBefore = j.buttonsNow;
  // Tests the bit and not the whole value, so with both buttons down the first one wins. The row
  // is drawn plain before the hit test; a press outside the rows thus ends the list with the
  // highlight gone but the row number kept.
  if (j.buttonsNow & 1) {
    DrawPickerRow(g, Angler::Partner, p, row, kPlainFill);
    const int hit = RowUnder(p, j.crosshair);
    if (hit == 0) return Step::Done;
    row = hit;
    DrawPickerRow(g, Angler::Partner, p, row, kHighlightFill);
    return Step::Acted;
  }
  // The release of a button also lands here and counts as Acted, so it does not end the list.
  return j.buttonsNow & 2 ? Step::Done : Step::Acted;
}

// --- Panels ------------------------------------------------------------------

struct Area {
  int x1, y1, x2, y2;
};

constexpr Area kDrawerMenuArea{10, 10, 280, 130};
constexpr Area kBaitListArea{1, 10, 161, 208};
constexpr Area kColourPickerArea{170, 10, 305, 208};
// Rows are written up to this number whatever the drawer holds; names past its count are empty and
// draw no text. It equals the longest colour list, drawer 5's, and must grow with it, or the extra
// colours could be picked without having been written.
constexpr int kColourRowsWritten = 25;

// The screen under a panel, saved before the panel's box is drawn over it.
Block OpenPanel(Game& g, Area a) {
  Block under = g.gfx.getImage(a.x1, a.y1, a.x2, a.y2);
  FramedBox(g, a.x1, a.y1, a.x2, a.y2, kBoxFill, kBoxFrame);
  return under;
}

// Needs the same area that OpenPanel was given, since the block goes back at that area's corner.
void ClosePanel(Game& g, Area a, const Block& under) {
  g.gfx.putImage(a.x1, a.y1, under, kCopyPut);
}

void DrawRowBar(Game& g, int x1, int y1, int x2, int y2, RowColours colours) {
  g.gfx.setFillStyle(kSolidFill, colours.fill);
  g.gfx.bar(x1, y1, x2, y2);
}

// Instruction lines, `spacing` pixels apart; an unused third line is null.
void DrawHints(Game& g, int x, int y, int spacing, const std::array<const char*, 3>& lines) {
  for (int k = 0; k < 3 && lines[k]; ++k) DrawDotText(g, x, y + spacing * k, kBoxHint, lines[k]);
}

// Where two strings are returned, the array's third element is initialised to null, and that is
// where DrawHints stops.
std::array<const char*, 3> DrawerMenuHints(PanelDevice d) {
  switch (d) {
    case PanelDevice::Mouse:
      return {"Use LEFT button to select a", "drawer, RIGHT button for baits"};
    case PanelDevice::Joystick:
      return {"Use Joystick button to select a", "drawer, press ENTER for baits"};
    default: return {"Use UP or DOWN arrows to select", "drawer, press ENTER to see baits"};
  }
}

std::array<const char*, 3> BaitListHints(PanelDevice d) {
  switch (d) {
    case PanelDevice::Mouse:
      return {"Use LEFT button", "to select a bait...", "RIGHT button for colors"};
    case PanelDevice::Joystick:
      return {"Use Joystick button", "to select a bait...", "press ENTER for colors"};
    default: return {"Use UP or DOWN arrows", "to select a bait...", "press ENTER for colors"};
  }
}

std::array<const char*, 3> ColourPickerHints(PanelDevice d) {
  switch (d) {
    case PanelDevice::Mouse: return {"Use LEFT button to", "pick color. RIGHT", "to resume"};
    case PanelDevice::Joystick:
      return {"Use Joystick button", "to pick color. Press", "ENTER to resume"};
    default: return {"Use UP or DOWN", "arrows to pick.", "ENTER to resume"};
  }
}

// Without a rod in hand there is nothing to rig; true when the angler left
// the message with ESC.
bool RefuseWithoutRod(Game& g, Angler who, const Block& under) {
  DrawDotText(g, 50, 40, kBoxText, "You need to select a rod first!");
  DrawDotText(g, 50, 60, kBoxText,
              who == Angler::Main ? "Press any key to EXIT" : "Press any button or key to EXIT");
  ShowPanelPointers(g);
  // The press that led here may still be held; waiting for its release keeps it from dismissing
  // the message at once.
  AwaitPointerRelease(g);
  WaitForInput(g);
  // The pointers come off before the old screen goes back, or their saved background would hold a
  // piece of the closed message.
  HidePanelPointers(g);
  ClosePanel(g, kDrawerMenuArea, under);
  return g.state.screen.escPressed;
}

void DrawDrawerRow(Game& g, int drawer, RowColours colours) {
  const int y = 30 + 10 * drawer;
  const std::string_view title = DrawerTitle(drawer);
  // The bar's width follows the title at 8 pixels a character: "Surface baits" has 13, so its bar
  // ends at x = 20 + 104 = 124.
  DrawRowBar(g, 18, 23 + 10 * drawer, 20 + 8 * static_cast<int>(title.size()), 31 + 10 * drawer,
             colours);
  DrawDotText(g, 20, y, colours.text, title);
}

// The drawer menu; true unless it was left with ESC.
bool ChooseDrawer(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  const Block under = OpenPanel(g, kDrawerMenuArea);
  DrawDotText(g, 20, 20, kBoxHint, a.name.str() + ":");
  DrawDotText(g, 20, 30, kBoxText, "Your Tackle Box Has six drawers:");
  for (int d = 1; d <= kDrawerCount; ++d) DrawDrawerRow(g, d, kPlainFill);
  DrawHints(g, 20, 110, 10, DrawerMenuHints(PanelDeviceFor(g, who)));
  // The picker works on a.drawer itself, so the drawer follows the highlight and stays where it
  // was left, even after ESC.
  RowPicker picker{kDrawerCount, {}, [&](int d, RowColours c) { DrawDrawerRow(g, d, c); }};
  // These rectangles list both x values and then both y values, unlike Area. Row 3 covers y 53 to
  // 61, the same lines as its bar.
  for (int n = 1; n <= kDrawerCount; ++n)
    picker.pointerRows.push_back({20, 260, int16_t(23 + 10 * n), int16_t(31 + 10 * n)});
  a.drawer = 1;
  DrawDrawerRow(g, a.drawer, kHighlightFill);
  ShowOwnPointer(g, who);
  PickRow(g, who, picker, a.drawer);
  HideOwnPointer(g, who);
  ClosePanel(g, kDrawerMenuArea, under);
  // PickRow leaves lastKey as either ESC or ENTER, so this one test is enough.
  return g.state.screen.lastKey != kEscKey;
}

void DrawBaitRow(Game& g, Angler who, int bait, RowColours colours) {
  AnglerState& a = g.angler(who);
  DrawRowBar(g, 9, 13 + 6 * bait, 155, 19 + 6 * bait, colours);
  DrawDotText(g, 11, 19 + 6 * bait, colours.text, BaitName(a.drawer, bait));
  // Lighting a row also records its bait as the angler's, so the name keeps up with the highlight.
  // Highlighting is recognised by the fill alone, so the plain and highlight fills must stay
  // different.
  if (colours.fill == kHighlightFill.fill) a.baitName = BaitName(a.drawer, bait);
}

void DrawColourRow(Game& g, Angler who, const ColourList& list, int c, RowColours colours) {
  DrawRowBar(g, 178, 13 + 6 * c, 300, 19 + 6 * c, colours);
  DrawDotText(g, 180, 19 + 6 * c, colours.text, list.names[c]);
  if (colours.fill == kHighlightFill.fill) g.angler(who).colourName = list.names[c].view();
}

// Unlike the drawn bars, these rows meet without overlapping: row 1 takes y 18 to 23 and row 2
// takes 24 to 29, so a point belongs to one row only.
std::vector<HitRect> SixPixelRows(int x1, int x2, int count) {
  std::vector<HitRect> rows;
  for (int n = 1; n <= count; ++n)
    rows.push_back({int16_t(x1), int16_t(x2), int16_t(12 + 6 * n), int16_t(17 + 6 * n)});
  return rows;
}

// The colour picker over the bait list. ESC here ends it like ENTER, so the
// choice is kept.
void ChooseColour(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  const Block under = OpenPanel(g, kColourPickerArea);
  DrawDotText(g, 180, 19, kBoxText, "Colors:");
  const ColourList list = BuildColourList(a.drawer);
  for (int c = 1; c <= kColourRowsWritten; ++c)
    DrawDotText(g, 180, 19 + 6 * c, kBoxText, list.names[c]);
  DrawHints(g, 180, 193, 6, ColourPickerHints(PanelDeviceFor(g, who)));
  // Keys and pointer are held to the drawer's real count, not to the number of rows written, so Up
  // from the first colour goes to the last one that exists.
  RowPicker picker{list.count, SixPixelRows(180, 300, list.count),
                   [&](int c, RowColours colours) { DrawColourRow(g, who, list, c, colours); }};
  a.colourNumber = 1;
  DrawColourRow(g, who, list, a.colourNumber, kHighlightFill);
  ShowOwnPointer(g, who);
  PickRow(g, who, picker, a.colourNumber);
  HideOwnPointer(g, who);
  // Clears an ESC typed here, so that it is not taken later for leaving the tackle box.
  g.state.screen.lastKey = 0;
  ClosePanel(g, kColourPickerArea, under);
}

// The bait list and, unless it is left with ESC, the colour picker; true
// when both were completed. ESC in the bait list leaves the highlighted bait
// in use without rigging it.
bool ChooseBaitAndColour(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  const Block under = OpenPanel(g, kBaitListArea);
  DrawDotText(g, 11, 19, kBoxText, DrawerHeading(a.drawer));
  const int baits = BaitCount(a.drawer);
  for (int k = 1; k <= baits; ++k) DrawDotText(g, 11, 19 + 6 * k, kBoxText, BaitName(a.drawer, k));
  DrawHints(g, 11, 193, 6, BaitListHints(PanelDeviceFor(g, who)));
  RowPicker picker{baits, SixPixelRows(9, 155, baits),
                   [&](int k, RowColours c) { DrawBaitRow(g, who, k, c); }};
  // Starts at the first bait because the number from an earlier visit may not exist in the drawer
  // just chosen.
  a.baitNumber = 1;
  DrawBaitRow(g, who, a.baitNumber, kHighlightFill);
  ShowOwnPointer(g, who);
  PickRow(g, who, picker, a.baitNumber);
  HideOwnPointer(g, who);
  // Must be read before ChooseColour runs, which overwrites lastKey with its own ending and then
  // clears it.
  const bool colourPicked = g.state.screen.lastKey != kEscKey;
  if (colourPicked) ChooseColour(g, who);
  ClosePanel(g, kBaitListArea, under);
  return colourPicked;
}

void ChargeTackleBox(Game& g, Angler who) {
  g.state.screen.lastKey = 0;
  // The amount travels through the tournament state, so it is set before ChargeTime; the clock is
  // drawn last to show the time after the charge.
  g.state.tournament.pendingCharge = kTackleBoxSeconds;
  ChargeTime(g, who);
  DrawClock(g, who);
}

}  // namespace

// --- The selection loop and the pointers ------------------------------------

void PickRow(Game& g, Angler who, const RowPicker& p, int& row) {
  const bool mouse = UsesMouse(g, who), joystick = UsesJoystick(g, who);
  for (;;) {
    // Keys come first, and a pointer is polled only in a pass where no key was waiting. The sleep
    // is reached only when nothing at all happened.
    Step step = PickWithKey(g, who, p, row);
    if (step == Step::Nothing && mouse) step = PickWithMouse(g, p, row);
    if (step == Step::Nothing && joystick) step = PickWithJoystick(g, p, row);
    if (step == Step::Done) break;
    if (step == Step::Nothing) IdleForInput(g, kPollMs);
  }
  // A pointer's ending counts as ENTER, whatever key was read before.
  if (g.state.screen.lastKey != kEscKey) g.state.screen.lastKey = kEnterKey;
}

// Takes off whatever is drawn, whoever it belongs to, whereas ShowPanelPointers brings back only
// the devices the setup has switched on.
void HidePanelPointers(Game& g) {
  if (g.state.screen.mouse.spriteDrawn) HideSprite(g);
  if (g.state.screen.joystick.crosshairDrawn) HideCrosshair(g);
}

void ShowPanelPointers(Game& g) {
  ShowOwnPointer(g, Angler::Main);
  ShowOwnPointer(g, Angler::Partner);
}

bool HideOwnPointer(Game& g, Angler who) {
  ScreenState& sc = g.state.screen;
  if (UsesMouse(g, who) && sc.mouse.spriteDrawn) {
    HideSprite(g);
    return true;
  }
  if (UsesJoystick(g, who) && sc.joystick.crosshairDrawn) {
    HideCrosshair(g);
    return true;
  }
  return false;
}

// Does nothing for a pointer that is already up, so it can be called again without the pointer
// being saved as its own background.
void ShowOwnPointer(Game& g, Angler who) {
  ScreenState& sc = g.state.screen;
  if (UsesMouse(g, who) && !sc.mouse.spriteDrawn)
    DrawSprite(g, sc.mouse.sprite.x, sc.mouse.sprite.y, MouseShapeAt(sc.mouse.sprite.x));
  if (UsesJoystick(g, who) && !sc.joystick.crosshairDrawn) DrawCrosshair(g);
}

// Decides only the wording of the hints; the keys work in PickRow whichever device is named.
PanelDevice PanelDeviceFor(const Game& g, Angler who) {
  if (UsesMouse(g, who)) return PanelDevice::Mouse;
  if (UsesJoystick(g, who)) return PanelDevice::Joystick;
  return PanelDevice::Keyboard;
}

// --- The tackle box ----------------------------------------------------------

void TackleBox(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  HidePanelPointers(g);
  if (a.rodInHand == kNoRod) {
    const Block under = OpenPanel(g, kDrawerMenuArea);
    const bool escaped = RefuseWithoutRod(g, who, under);
    ShowPanelPointers(g);
    // Leaving the message with ESC costs no time, while any other way out is charged like a
    // completed visit.
    if (escaped)
      g.state.screen.lastKey = 0;
    else
      ChargeTackleBox(g, who);
    return;
  }
  // ESC in the drawer menu skips the bait list altogether. ESC in either list makes this false,
  // and the rod then keeps its rig and no time is charged.
  const bool rigged = ChooseDrawer(g, who) && ChooseBaitAndColour(g, who);
  ShowPanelPointers(g);
  if (!rigged) return;
  // The rod's record is written first, then RefreshRig brings the names and the rod's bait text
  // into line with the same three numbers.
  a.rods[a.rodInHand - 1] = {a.drawer, a.baitNumber, a.colourNumber};
  RefreshRig(g, who);
  ChargeTackleBox(g, who);
}

void ResetTackleBox(Game& g) {
  for (Angler who : {Angler::Main, Angler::Partner}) {
    AnglerState& a = g.angler(who);
    a.drawer = 1;
    a.baitNumber = 1;
    a.baitName = BaitName(1, 1);
    a.colourName = "Black";
    // Comes after the drawer and bait number are set, because it looks the class up from them;
    // bait 1 of drawer 1 gives class 4 for both anglers.
    SetSnagClass(g, who);
  }
}

}  // namespace tw
