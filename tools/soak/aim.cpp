// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "soak/aim.h"

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <vector>

#include "fishing/casting.h"
#include "lake/map_view.h"
#include "tournament/weigh_in.h"

namespace tw::soak {

namespace {

// Turns a game state into steering keys and casting pixels for a simulated angler. FirstStepToward
// and FirstStepTowardTheFlag differ only in the arrival test they hand to FirstStep, which
// searches outward from the boat and gives back a single key, so the way is worked out anew on
// each call. CellToHeadFor and CastTarget draw from the caller's Dice. Nothing is kept here
// between calls.
struct Step {
  int dx, dy;
  char key;
};
// The boat's eight move keys, north first and on clockwise.
constexpr std::array<Step, 8> kSteps = {{{0, -1, 'W'},
                                         {1, -1, 'E'},
                                         {1, 0, 'D'},
                                         {1, 1, 'C'},
                                         {0, 1, 'X'},
                                         {-1, 1, 'Z'},
                                         {-1, 0, 'A'},
                                         {-1, -1, 'Q'}}};

// OnMap is tested before depthGrid is read, so callers may pass cells beyond the edge, as
// FirstStep does with the boat's neighbours.
bool Water(const GameState& s, int column, int row) {
  return OnMap(column, row) && s.lake.depthGrid[column][row] > 0;
}

// Rocks, stumps, docks, other boats, the no-wake sign and logs: water a boat
// runs into.
bool Hazard(const GameState& s, int column, int row) {
  const char c = MapCharAt(s.lake.mapLines, column, row);
  return (c >= 'a' && c <= 'l') || c == 'p' || (c >= '[' && c <= '_') || c == 'u' || c == 'v' ||
         c == '}' || c == '~' || c == '|' || c == 'Y' || c == 'Z';
}

// A breadth-first search over open water from the boat; the key of the
// first step toward the nearest cell that `arrived` accepts, around the
// hazards when there is such a way.
std::optional<char> FirstStep(const GameState& s, const std::function<bool(int, int)>& arrived,
                              bool aroundHazards);

std::optional<char> FirstStep(const GameState& s, const std::function<bool(int, int)>& arrived) {
  // A way clear of hazards wins even when it is longer; the search straight through them runs only
  // when this one finds nothing.
  if (auto step = FirstStep(s, arrived, true)) return step;
  return FirstStep(s, arrived, false);
}

std::optional<char> FirstStep(const GameState& s, const std::function<bool(int, int)>& arrived,
                              bool aroundHazards) {
  const int c0 = s.boat.column, r0 = s.boat.row;
  if (!OnMap(c0, r0) || arrived(c0, r0)) return std::nullopt;
  MapGrid<int8_t> firstStep;
  for (auto& column : firstStep) column.fill(-1);
  std::deque<MapCell> queue;
  auto visit = [&](int c, int r, int8_t step) {
    // firstStep is also the visited mark: -1 is unseen, 0 to 7 the kSteps entry by which the way
    // left the boat. The boat's own cell stays at -1 and so needs its own test.
    if (!Water(s, c, r) || firstStep[c][r] >= 0 || (c == c0 && r == r0)) return false;
    // A hazard cell that is itself the goal is let through.
    if (aroundHazards && Hazard(s, c, r) && !arrived(c, r)) return false;
    firstStep[c][r] = step;
    if (arrived(c, r)) return true;
    queue.push_back({c, r});
    return false;
  };
  for (int8_t k = 0; k < 8; ++k)
    if (visit(c0 + kSteps[k].dx, r0 + kSteps[k].dy, k)) return kSteps[k].key;
  // Cells inherit the step of the cell they were reached from, and among equally short ways the
  // earlier key wins. In open water a goal two columns east is first met from the north-east
  // neighbour, so the answer is 'E', not 'D'.
  while (!queue.empty()) {
    const MapCell at = queue.front();
    queue.pop_front();
    const int8_t step = firstStep[at.column][at.row];
    for (const Step& d : kSteps)
      if (visit(at.column + d.dx, at.row + d.dy, step)) return kSteps[step].key;
  }
  return std::nullopt;
}

bool InMapArea(Point p) {
  return p.x >= kMapAreaLeft && p.x <= kMapAreaRight && p.y >= kMapAreaTop && p.y <= kMapAreaBottom;
}

}  // namespace

std::optional<char> FirstStepToward(const GameState& s, MapCell target) {
  return FirstStep(s, [&](int c, int r) { return c == target.column && r == target.row; });
}

std::optional<char> FirstStepTowardTheFlag(const GameState& s) {
  return FirstStep(s, [&](int c, int r) {
    // NearWeighInFlag takes a whole state, so each cell tested costs a full copy with the boat
    // moved there.
    GameState there = s;
    there.boat.column = c;
    there.boat.row = r;
    return NearWeighInFlag(there);
  });
}

std::optional<MapCell> CellToHeadFor(Dice& dice, const GameState& s, bool fish) {
  // Mostly within the view; sometimes anywhere on the lake, so the view has
  // to scroll on the way.
  const bool wholeLake = dice.chance(0.2);
  const int c1 = wholeLake ? 0 : s.screen.viewColumn, r1 = wholeLake ? 0 : s.screen.viewRow;
  const int c2 = wholeLake ? kMapColumns : c1 + kViewColumns;
  const int r2 = wholeLake ? kMapRows : r1 + kViewRows;
  std::vector<MapCell> water, withFish;
  for (int c = c1; c < c2; ++c)
    for (int r = r1; r < r2; ++r) {
      if (!Water(s, c, r)) continue;
      water.push_back({c, r});
      if (s.lake.cellFishCount[c][r] > 0) withFish.push_back({c, r});
    }
  if (fish && !withFish.empty()) return dice.pick(withFish);
  if (water.empty()) return std::nullopt;
  return dice.pick(water);
}

Point CastTarget(Dice& dice, const GameState& s, Angler who) {
  const Point centre = BoatCentre(s);
  const AnglerState& a = s.angler(who);
  const bool rod = a.rodInHand >= 1 && a.rodInHand <= kRodsPerAngler;
  const int reach = rod ? CastReachFor(s, who) : 64;
  if (dice.chance(0.06)) return {dice.between(0, 639), dice.between(0, 349)};
  if (dice.chance(0.02)) return centre;  // the other angler's hat
  const bool overFish = dice.chance(0.6);
  for (int tries = 0; tries < 60; ++tries) {
    // With a reach of 100 the spot lies 20 to 100 pixels from the boat's centre.
    const double angle = dice.unit() * 2 * M_PI, distance = reach * (0.2 + 0.8 * dice.unit());
    const Point p{centre.x + static_cast<int>(std::lround(distance * std::cos(angle))),
                  centre.y + static_cast<int>(std::lround(distance * std::sin(angle)))};
    if (!InMapArea(p) || SectorRefused(who, s.boat.heading, centre, p)) continue;
    const int c = ColumnAtPixel(s, p.x), r = RowAtPixel(s, p.y);
    if (!Water(s, c, r)) continue;
    // The wish for fish is dropped after 40 tries, which leaves 20 for any open water.
    if (overFish && tries < 40 && s.lake.cellFishCount[c][r] == 0) continue;
    return p;
  }
  // All 60 tries failed: take a spot near the boat with none of the checks above.
  return {centre.x + dice.between(-reach, reach), centre.y + dice.between(-reach, reach)};
}

}  // namespace tw::soak
