// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "fishing/rod_box.h"

#include <array>
#include <string>

#include "fishing/tackle.h"
#include "tournament/clock.h"
#include "ui/dot_text.h"
#include "ui/draw_kit.h"

namespace tw {

namespace {

// Runs a box in which one angler picks a rod, then makes that rod's rig the tackle in use. RodBox
// saves the screen under the box, draws all the rows and hands control to PickRow, which works
// directly on rodInHand and redraws rows through DrawRodRow. Pointers are hidden before the screen
// is saved and again before it is put back. Once the box closes, a changed rod is charged for, the
// rig is loaded and the actor flags are cleared.
constexpr int kBoxX1 = 5, kBoxY1 = 10, kBoxX2 = 310, kBoxY2 = 140;
constexpr int kRodChangeSeconds = 15;

// Rods 1 to 8 sit at y 35 to 105, ten pixels apart, and the no-rod row follows at 115.
int RodRowY(int rod) { return rod == kNoRod ? 115 : 25 + 10 * rod; }

std::array<const char*, 2> RodBoxHints(PanelDevice d) {
  switch (d) {
    case PanelDevice::Mouse:
      return {"Use LEFT mouse button to select", "your rod...RIGHT button to resume..."};
    case PanelDevice::Joystick:
      return {"Use Joystick button to select", "your rod...press ENTER to resume..."};
    default: return {"Use UP or DOWN arrows to select", "your rod...press ENTER to resume..."};
  }
}

void SetActor(Game& g, Angler who) {
  g.state.screen.actorMain = who == Angler::Main;
  g.state.screen.actorPartner = who == Angler::Partner;
}

void DrawRodBox(Game& g, Angler who) {
  const AnglerState& a = g.angler(who);
  FramedBox(g, kBoxX1, kBoxY1, kBoxX2, kBoxY2, kBoxFill, kBoxFrame);
  DrawDotText(g, 10, 20, kBoxHint, a.name.str() + " - Your Rod Box Contains:");
  for (int r = 1; r <= kRodsPerAngler; ++r)
    DrawDotText(g, 12, RodRowY(r), kBoxText, RodRowText(a, r));
  DrawDotText(g, 12, RodRowY(kNoRod), kBoxText, "* No Rod Selected");
  const auto hints = RodBoxHints(PanelDeviceFor(g, who));
  DrawDotText(g, 30, 125, kBoxHint, hints[0]);
  DrawDotText(g, 30, 135, kBoxHint, hints[1]);
}

// The arrow keys reach all nine rows; the pointer only the eight rods.
RowPicker RodPicker(Game& g, Angler who) {
  RowPicker picker{kNoRod, {}, [&g, who](int, RowColours c) { DrawRodRow(g, who, c); }};
  // Rod 1 gets y 29 to 38 and rod 2 gets 39 to 48: the bands touch without overlapping, so no
  // pixel between two rods is dead.
  for (int k = 1; k <= kRodsPerAngler; ++k)
    picker.pointerRows.push_back({10, 300, int16_t(19 + 10 * k), int16_t(28 + 10 * k)});
  return picker;
}

// The rod's rig becomes the tackle in use; no rod, no rig.
void TakeRodsRig(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  RodRigState rig{};
  // Rod 1 is rods[0]. With no rod in hand the empty rig stays, so an earlier rod's drawer, bait
  // and colour do not linger.
  if (a.rodInHand >= 1 && a.rodInHand <= kRodsPerAngler) rig = a.rods[a.rodInHand - 1];
  a.drawer = rig.drawer;
  a.baitNumber = rig.baitNumber;
  a.colourNumber = rig.colourNumber;
  RefreshRig(g, who);
}

}  // namespace

void DrawRodRow(Game& g, Angler who, RowColours colours) {
  AnglerState& a = g.angler(who);
  const int y = RodRowY(a.rodInHand);
  a.rodLine = RodRowText(a, a.rodInHand);
  const bool shown = HideOwnPointer(g, who);
  g.gfx.setFillStyle(kSolidFill, colours.fill);
  g.gfx.bar(10, y - 7, 305, y + 1);
  DrawDotText(g, 12, y, colours.text, a.rodLine);
  if (shown) ShowOwnPointer(g, who);
}

void RodBox(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  SetActor(g, who);
  const int rodBefore = a.rodInHand;

  HidePanelPointers(g);
  const Block under = g.gfx.getImage(kBoxX1, kBoxY1, kBoxX2, kBoxY2);
  DrawRodBox(g, who);
  DrawRodRow(g, who, kHighlightFill);
  ShowOwnPointer(g, who);

  // The picker's row is the rod in hand itself: the rod highlighted last is
  // kept whatever ends the box, ESC included.
  PickRow(g, who, RodPicker(g, who), a.rodInHand);

  HideOwnPointer(g, who);
  g.gfx.putImage(kBoxX1, kBoxY1, under, kCopyPut);
  ShowPanelPointers(g);

  // Compares the rods at the start and the end, so browsing to others and returning costs nothing.
  if (a.rodInHand != rodBefore) {
    g.state.tournament.pendingCharge = kRodChangeSeconds;
    ChargeTime(g, who);
    DrawClock(g, who);
  }
  TakeRodsRig(g, who);
  g.state.screen.actorMain = false;
  g.state.screen.actorPartner = false;
}

void ResetRodBox(Game& g) {
  for (AnglerState& a : g.state.anglers) {
    a.rodInHand = kNoRod;
    // Refused in fish_formula.cpp compares rodLine with this exact text, so the two must change
    // together.
    a.rodLine = "No Rod Selected";
  }
}

}  // namespace tw
