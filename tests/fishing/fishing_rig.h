// Part of Tarnwick, under the MIT licence (see LICENSE).
// Two anglers in a boat in the middle of the view, on a lake of open water
// and an empty screen, for the rod box, tackle box and casting tests. The
// clock runs unless a test stops it; input comes from a script.
#pragma once

#include <string>

#include "fishing/casting.h"
#include "fishing/rod_box.h"
#include "fishing/tackle.h"
#include "fishing/tackle_box.h"
#include "ui/scripted_game.h"

namespace tw::testing {

struct FishingRig : ScriptedUi {
  // The boat's cell (20, 10) in a view from (5, 2): its centre is (360, 152).
  static constexpr Point kCentre{360, 152};

  explicit FishingRig(const std::string& script = "") : ScriptedUi(script) {
    GameState& s = state();
    s.angler(Angler::Main).name = "Ada Reed";
    s.angler(Angler::Partner).name = "Bo Marsh";
    s.boat.column = 20;
    s.boat.row = 10;
    s.screen.viewColumn = 5;
    s.screen.viewRow = 2;
    SetStartValues(s);
    ResetDayState(s);
    ResetRodBox(g());
    ResetTackleBox(g());
    s.tournament.clockStopped = false;
    s.screen.soundOn = true;
    // Open water, 10 feet deep, all over: nothing to hang a lure up on.
    for (auto& line : s.lake.mapLines) line.fill('R');
    for (auto& column : s.lake.depthGrid) column.fill(10);
  }

  AnglerState& angler(Angler who) { return state().angler(who); }

  // Both keyboard players are impossible; the main player on the keyboard
  // plays alone here unless the partner gets the joystick.
  void mainOnKeyboard() {
    SetupState& s = state().setup;
    s.mainUsesMouse = false;
    s.mainUsesKeyboard = true;
    s.partnerUsesKeyboard = false;
    s.noPartner = true;
  }
  void partnerOnJoystick() {
    SetupState& s = state().setup;
    s.partnerUsesKeyboard = false;
    s.partnerUsesJoystick = true;
  }

  // The rod in hand rigged as the tackle box would leave it.
  void rig(Angler who, int rod, int drawer = 1, int bait = 1, int colour = 1) {
    AnglerState& a = angler(who);
    a.rods[rod - 1] = {drawer, bait, colour};
    a.rodInHand = rod;
    a.rodLine = RodRowText(a, rod);
    a.drawer = drawer;
    a.baitNumber = bait;
    a.colourNumber = colour;
    RefreshRig(g(), who);
  }

  // The angler points at the boat centre plus (dx, dy).
  void aim(Angler who, int dx, int dy) { aimAt(who, {kCentre.x + dx, kCentre.y + dy}); }
  // With his device: the main player's mouse, the partner's joystick, or the
  // keyboard player's pointer.
  void aimAt(Angler who, Point p) {
    angler(who).cursor = p;
    ScreenState& sc = state().screen;
    if (who == Angler::Main && state().setup.mainUsesMouse) sc.mouse.sprite = p;
    if (who == Angler::Partner && state().setup.partnerUsesJoystick) sc.joystick.crosshair = p;
  }

  // Pixels of the visible page that differ from an earlier copy of it.
  int changedSince(const Page& before) const {
    const Page& now = platform->fb.visible();
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) n += now[y][x] != before[y][x];
    return n;
  }

  // Pixels of one colour in a rectangle of the visible page.
  int count(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
    return n;
  }
};

}  // namespace tw::testing
