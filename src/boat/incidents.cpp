// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "boat/incidents.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "boat/movement.h"
#include "boat/propulsion.h"
#include "lake/map_view.h"
#include "tournament/clock.h"
#include "ui/messages.h"
#include "ui/number_text.h"
#include "ui/pointers.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

constexpr int kBrokenPropSeconds = 600, kBrokenPropDollars = 200;
// Ordinary rocks cost 1 to 10 minutes; the ninth minute never comes up: it
// turns into a half-hour repair.
constexpr int kRepairSeconds = 1800, kRepairDollars = 100;
constexpr int kStumpSeconds = 300;
constexpr int kDockSeconds = 600, kDockDollars = 75;
constexpr int kBoatSeconds = 600, kBoatDollars = 50;
constexpr int kSignSeconds = 300;
constexpr int kLogSeconds = 300;

// The shake: the two display pages of the EGA mode, 28,000 bytes each, of
// which page 1 gets page 0's bytes from offset 2 on, that is the screen
// moved two bytes (16 pixels) to the left.
constexpr int kShiftPixels = 16;
constexpr int kShakeFlips = 15;
constexpr int kShakePauseMs = 20;
constexpr int kCrashRepeats = 3;
constexpr int kCrunchSize = 8;
constexpr int kCrunchColour = 15;
constexpr std::array<Point, 3> kCrunchPlaces = {{{20, 50}, {21, 49}, {22, 58}}};

// The outboard's speed row of the left panel, greyed when the prop breaks.
constexpr int kSpeedRowX1 = 8, kSpeedRowY1 = 44, kSpeedRowX2 = 100, kSpeedRowY2 = 52;
constexpr int kGrey = 7, kBlack = 0;

bool Between(char c, char low, char high) { return c >= low && c <= high; }
bool OneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

bool Rocks(char c) { return Between(c, 'a', 'j'); }
bool Stump(char c) { return Between(c, '[', '_'); }
bool Dock(char c) { return OneOf(c, "klp"); }
bool OtherBoat(char c) { return OneOf(c, "uv}~"); }
bool NoWakeSign(char c) { return c == '|'; }
bool Log(char c) { return OneOf(c, "YZ"); }

// The cells the fishermen will push the boat into: open water and weeds.
bool RescueWater(char c) { return Between(c, 'R', 'X') || c == 'w' || c == 'x'; }

// Only cells inside the view take the boat, where it can be seen and moved
// on from.
bool RescueTarget(const GameState& s, int column, int row) {
  const int columnOffset = column - s.screen.viewColumn, rowOffset = row - s.screen.viewRow;
  const bool inView =
      columnOffset >= 0 && columnOffset < kViewColumns && rowOffset >= 0 && rowOffset < kViewRows;
  return inView && OnMap(column, row) && RescueWater(MapCharAt(s.lake.mapLines, column, row));
}

// Every incident starts the same way.
void Crash(Game& g) {
  CrunchEffect(g);
  g.state.boat.hungUp = true;
}

void AddTimeLost(Game& g, int seconds) {
  for (AnglerState& a : g.state.anglers) a.timeLost += seconds;
}

// The time goes to both anglers, the bill to the main player alone.
void Pay(Game& g, int seconds, int dollars) {
  AddTimeLost(g, seconds);
  g.angler(Angler::Main).cash += dollars;
  ChargeBothAnglers(g, seconds);
}

std::string Minutes(int seconds) { return IntToText(seconds / 60); }

void Aground(Game& g) {
  const int seconds = 60 * (g.Random(10) + 1);
  Crash(g);
  const std::string cost = "This accident costs you " + Minutes(seconds) + " Minutes";
  ShowMessage(g, {"You have RUN AGROUND!", cost});
  Pay(g, seconds, 0);
}

// The outboard stops for the rest of the day: its hum ends and its speed
// row goes grey, as when it is switched off.
void BreakProp(Game& g) {
  BoatState& b = g.state.boat;
  b.outboardRunning = false;
  b.propIntact = false;
  PlayTune(g, kStopTune, 1);
  g.platform.speaker.silence();
  const HiddenPointers hidden = HideDevicePointers(g);
  g.gfx.setFillStyle(kSolidFill, kGrey);
  g.gfx.bar(kSpeedRowX1, kSpeedRowY1, kSpeedRowX2, kSpeedRowY2);
  g.gfx.setColor(kBlack);
  g.gfx.setTextStyle(kDefaultFont, 0, 1);
  g.gfx.setTextJustify(kLeftText, kTopText);
  g.gfx.outTextXY(10, kSpeedRowY1 + 1, " 1 2 3 4 5");
  RestoreDevicePointers(g, hidden);
}

void RocksAtTopSpeed(Game& g) {
  Crash(g);
  ShowMessage(g, {"You have hit some ROCKS!", "Your prop has been broken, and",
                  "you have no spare. Now you cannot", "use the outboard motor!"});
  BreakProp(g);
  ShowMessage(g, {"This mistake will cost you $200", "to repair and you lose 10 minutes",
                  "while you regain your composure...."});
  Pay(g, kBrokenPropSeconds, kBrokenPropDollars);
}

void RocksOtherwise(Game& g) {
  int seconds = 60 * (g.Random(10) + 1);
  if (seconds > 500 && seconds < 600) seconds = kRepairSeconds;
  Crash(g);
  AddTimeLost(g, seconds);
  if (seconds == kRepairSeconds) {
    ShowMessage(g, {"You have struck some ROCKS! You waste", "30 minutes of fishing time doing a",
                    "hasty repair job. It will cost $100", "to fix it right later."});
    g.angler(Angler::Main).cash += kRepairDollars;
  } else {
    const std::string lose = "lose " + Minutes(seconds) + " minutes.";
    ShowMessage(g, {"You have hit some ROCKS!", "Although no damage was done, you", lose});
  }
  ChargeBothAnglers(g, seconds);
}

// The hazards that always cost the same.
struct FixedHazard {
  bool (*inCell)(char);
  int seconds, dollars;
  std::array<std::string_view, 4> lines;
};

constexpr std::array<FixedHazard, 5> kFixedHazards = {{
    {Stump,
     kStumpSeconds,
     0,
     {"You have struck a STUMP!", "5 minutes of fishing time is lost",
      "while you extract your boat."}},
    {Dock,
     kDockSeconds,
     kDockDollars,
     {"Your boat hits a BOAT DOCK! The owner", "is irate! It costs you $75 and you lose",
      "10 minutes while you argue over the damage", "to the dock."}},
    {OtherBoat,
     kBoatSeconds,
     kBoatDollars,
     {"You have run into ANOTHER BOAT!", "10 Minutes are lost while you pay $50",
      "to the owner of the boat for the damage."}},
    {NoWakeSign,
     kSignSeconds,
     0,
     {"You have run into a floating sign", "that reads \"NO WAKE\". Aside from a scratch",
      "or two there is no damage. 5 minutes are lost!"}},
    {Log,
     kLogSeconds,
     0,
     {"You have struck a submerged LOG!", "Nothing appears to be damaged, but you",
      "lose 5 minutes fishing time checking your boat"}},
}};

void RunFixedHazard(Game& g, const FixedHazard& h) {
  Crash(g);
  ShowMessage(g, {h.lines[0], h.lines[1], h.lines[2], h.lines[3]});
  Pay(g, h.seconds, h.dollars);
}

void DrawBothClocks(Game& g) {
  DrawClock(g, Angler::Main);
  DrawClock(g, Angler::Partner);
}

// Page 1 becomes page 0 read from 16 pixels further on, row after row, as
// the byte copy through the latches does: the right end of each row gets
// the left end of the row below, and the last pixels come from the unused
// memory past the page, which is black.
void CopyShiftedScreen(Framebuffer& fb) {
  const Page& from = fb.pages[0];
  Page& to = fb.pages[1];
  constexpr int kPixels = kScreenWidth * kScreenHeight;
  for (int i = 0; i < kPixels; ++i) {
    const int j = i + kShiftPixels;
    to[i / kScreenWidth][i % kScreenWidth] =
        j < kPixels ? from[j / kScreenWidth][j % kScreenWidth] : 0;
  }
  fb.touch();
}

void WriteCrunch(Game& g) {
  Graphics& gfx = g.gfx;
  const int colour = gfx.getColor();
  gfx.setActivePage(1);
  gfx.setTextStyle(kTriplexFont, 0, kCrunchSize);
  gfx.setTextJustify(kLeftText, kTopText);
  gfx.setColor(kCrunchColour);
  for (Point p : kCrunchPlaces) gfx.outTextXY(p.x, p.y, "CRUNCH!");
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setActivePage(0);
  gfx.setColor(colour);
}

void Shake(Game& g) {
  for (int i = 0; i < kShakeFlips; ++i) {
    g.gfx.setVisualPage(1);
    g.platform.delay(kShakePauseMs);
    g.gfx.setVisualPage(0);
    g.platform.delay(kShakePauseMs);
  }
}

// Nearest first: ring by ring around the boat, and within a ring by
// straight-line distance, ties in reading order.
std::optional<MapCell> NearestRescueCellBeyond(const GameState& s, int column, int row) {
  const int widest = std::max(kViewColumns, kViewRows);
  for (int ring = 2; ring <= widest; ++ring) {
    std::optional<MapCell> best;
    int bestDistance = 0;
    for (int r = row - ring; r <= row + ring; ++r)
      for (int c = column - ring; c <= column + ring; ++c) {
        if (std::max(std::abs(c - column), std::abs(r - row)) != ring) continue;
        if (!RescueTarget(s, c, r)) continue;
        const int distance = (c - column) * (c - column) + (r - row) * (r - row);
        if (!best || distance < bestDistance) {
          best = MapCell{c, r};
          bestDistance = distance;
        }
      }
    if (best) return best;
  }
  return std::nullopt;
}

}  // namespace

void CheckIncidents(Game& g) {
  const GameState& s = g.state;
  const BoatState& b = s.boat;
  const char c = MapCharAt(s.lake.mapLines, b.column, b.row);
  const bool dry = !OnMap(b.column, b.row) || s.lake.depthGrid[b.column][b.row] == 0;
  if (dry) Aground(g);
  if (Rocks(c) && b.outboardRunning && b.outboardSpeed == kTopSpeed) {
    RocksAtTopSpeed(g);
    return;  // the broken prop ends the check
  }
  if (Rocks(c)) RocksOtherwise(g);
  for (const FixedHazard& h : kFixedHazards)
    if (h.inCell(c)) RunFixedHazard(g, h);
  DrawBothClocks(g);
}

void CrunchEffect(Game& g) {
  CopyShiftedScreen(g.platform.fb);
  if (g.state.screen.soundOn) PlayTune(g, kCrashTune, kCrashRepeats);
  WriteCrunch(g);
  Shake(g);
}

std::optional<MapCell> RescueCell(const GameState& s) {
  // East, west, north, south, north-east, north-west, south-east, south-west.
  constexpr std::array<Point, 8> kNeighbours = {
      {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}};
  const int column = s.boat.column, row = s.boat.row;
  for (Point d : kNeighbours)
    if (RescueTarget(s, column + d.x, row + d.y)) return MapCell{column + d.x, row + d.y};
  return NearestRescueCellBeyond(s, column, row);
}

void RescueBoat(Game& g) {
  GameState& s = g.state;
  BoatState& b = s.boat;
  b.stuckCount = 0;
  b.lastMoveKey = 0;
  ShowMessage(
      g, {"Just when you thought you were hopelessly", "stuck, a couple of nearby fisherman assist",
          "you in freeing your boat! You will owe them", "a beer or two later!"});
  const std::optional<MapCell> cell = RescueCell(s);
  if (!cell) return;
  // The fishermen's push costs no time and no fuel, and the new cell is not
  // checked for hazards.
  EraseBoat(g);
  b.column = cell->column;
  b.row = cell->row;
  DrawBoat(g);
  b.hungUp = false;
  s.screen.lastKey = 0;
}

}  // namespace tw
