// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "fishing/snags.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "fishing/tackle.h"
#include "lake/map_view.h"
#include "tournament/clock.h"
#include "ui/messages.h"
#include "ui/number_text.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

// What the lure can hang up on, with the chance in per cent for each snag
// class: the higher the class, the more easily the bait catches.
struct SnagRow {
  std::string_view characters;
  std::array<int, kMaxSnagClass + 1> percent;
  std::string_view note;
  int seconds;
  bool baitLost;
};

constexpr std::array<SnagRow, 7> kSnagTable = {{
    {"STUVWXw",
     {0, 5, 10, 50, 80},
     "You have hung up your bait on some vegetation. There is no way to free it so you break it "
     "off!",
     120,
     true},
    {"klnp",
     {0, 0, 10, 30, 50},
     "Your bait has snagged on a boat dock!. It will not come loose so you take the time to free "
     "it.",
     120,
     false},
    {"[\\]^_",
     {0, 0, 5, 20, 40},
     "You have snagged a stump. It may be tricky to get the boat close enough to free it so you "
     "break it off.",
     60,
     true},
    {"YZo",
     {0, 0, 10, 30, 50},
     "Your have snagged on a dead tree. Three minutes are required to get it loose!",
     180,
     false},
    {"|",
     {1, 5, 10, 20, 30},
     "Your line looped around a NO WAKE sign. It takes two minutes for you to untangle it.",
     120,
     false},
    {"uv}~",
     {2, 2, 2, 2, 2},
     "Your lure landed too close to another boat! Five minutes are lost while you free it",
     300,
     false},
    {"abcdefghij",
     {1, 5, 10, 15, 20},
     "Your lure has become lodged in some rocks. While you free it, four minutes are lost.",
     240,
     false},
}};

// Over dry ground two baits in five are lost, the rest come free.
constexpr int kDryDraw = 5, kDryLosses = 2;
constexpr int kDryLostSeconds = 180, kDryFreedSeconds = 60;
// The lost bait's tune: 300 Hz and 200 Hz, three times, as the crash.
constexpr Tune kLostBaitTune = kCrashTune;
constexpr int kLostBaitRepeats = 3;

const SnagRow* RowFor(char c) {
  for (const SnagRow& row : kSnagTable)
    if (row.characters.find(c) != std::string_view::npos) return &row;
  return nullptr;
}

void Note(Game& g, std::string_view text) {
  g.state.screen.noteText = text;
  ShowNote(g);
}

void LoseBait(AnglerState& a) {
  a.luresLost += 1;
  a.cash += a.baitCost;
}

void TerrainSnag(Game& g, Angler who, char c) {
  const SnagRow* row = RowFor(c);
  if (!row) return;
  AnglerState& a = g.angler(who);
  if (g.Random(100) >= row->percent[std::clamp(a.snagClass, 0, kMaxSnagClass)]) return;
  Note(g, row->note);
  g.state.tournament.pendingCharge = row->seconds;
  a.castAborted = true;
  if (row->baitLost) LoseBait(a);
}

// A lure over the shore or land always hangs up; a class 0 bait always
// comes free.
void DrySnag(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  if (g.Random(kDryDraw) < kDryLosses && a.snagClass > 0) {
    if (g.state.screen.soundOn) PlayTune(g, kLostBaitTune, kLostBaitRepeats);
    Note(g, "You lost your bait on a SNAG! 3 minutes are lost. It costs $" + IntToText(a.baitCost) +
                " to replace it.");
    g.state.tournament.pendingCharge = kDryLostSeconds;
    LoseBait(a);
    a.formulaOn = false;
  } else {
    Note(g, "You almost lost your bait in a snag....");
    g.state.tournament.pendingCharge = kDryFreedSeconds;
  }
  a.castAborted = true;
}

}  // namespace

void SnagCheck(Game& g, Angler who) {
  const GameState& s = g.state;
  AnglerState& a = g.angler(who);
  a.baitCost = BaitCost(a.drawer);
  a.castAborted = false;
  const MapCell cell = CellAtPixel(s, a.cursor.x, a.cursor.y);
  TerrainSnag(g, who, MapCharAt(s.lake.mapLines, cell.column, cell.row));
  // Off the map is dry land.
  const bool dry = !OnMap(cell.column, cell.row) || s.lake.depthGrid[cell.column][cell.row] == 0;
  if (dry) DrySnag(g, who);
  if (!a.castAborted) return;
  a.timeLost += g.state.tournament.pendingCharge;
  ChargeTime(g, who);
  DrawClock(g, who);
}

}  // namespace tw
