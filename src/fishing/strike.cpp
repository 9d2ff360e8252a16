// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "fishing/strike.h"

#include <algorithm>
#include <cstdlib>

#include "lake/lake_files.h"
#include "lake/map_view.h"

namespace tw {

namespace {

// Stocks the lake and decides whether a lure is taken. StockLake first fills cellFishCount from
// the depth grid, then gives each cell its spots of random tastes. StrikeTest later reads both for
// the cell under the lure, packs the angler's tackle into a StrikeRig and lets StrikeOverSpots run
// JudgeSpot on the spots that pass a random gate. The outcome is left in the angler's strikeFlag.
constexpr int kShallowFeet = 2, kDeepFeet = 5;
constexpr int kColours = 25, kDrawers = 6, kEagerness = 10, kBaits = 28;
constexpr int kEagerAbove = 8, kEagerAboveWithFormula = 7;

int Depth(const LakeState& lake, int column, int row) {
  // Off the map the depth reads -1, below any drop-off limit, so a cell at the edge can ask for
  // all four neighbours without checks of its own.
  return OnMap(column, row) ? lake.depthGrid[column][row] : -1;
}

int FishForDepth(Game& g, int column, int row) {
  const int most = MostFishForDepth(g.state.lake, column, row);
  return most > 0 ? g.Random(most + 1) : 0;
}

// Colour, drawer, eagerness and bait, in that order of drawing.
FishSpot DrawSpot(Game& g) {
  FishSpot spot;
  spot.colour = static_cast<uint8_t>(1 + g.Random(kColours));
  spot.drawer = static_cast<uint8_t>(1 + g.Random(kDrawers));
  spot.eagerness = static_cast<uint8_t>(1 + g.Random(kEagerness));
  spot.bait = static_cast<uint8_t>(1 + g.Random(kBaits));
  return spot;
}

bool Within(int value, int favourite, int slack) { return std::abs(value - favourite) <= slack; }

}  // namespace

bool BesideDropOff(const LakeState& lake, int column, int row) {
  const int deeper = lake.depthGrid[column][row] + kDropOffFeet;
  return Depth(lake, column - 1, row) >= deeper || Depth(lake, column + 1, row) >= deeper ||
         Depth(lake, column, row - 1) >= deeper || Depth(lake, column, row + 1) >= deeper;
}

int MostFishForDepth(const LakeState& lake, int column, int row) {
  const int d = lake.depthGrid[column][row];
  if (d < kShallowFeet) return 0;
  if (d < kDeepFeet) return kShallowFishMax;
  // From 5 feet down a flat bottom holds no fish: a 6-foot cell needs a neighbour of at least 11
  // feet to hold up to 2.
  return BesideDropOff(lake, column, row) ? kDropOffFishMax : 0;
}

void StockLake(Game& g) {
  g.Reseed();
  LakeState& lake = g.state.lake;
  for (auto& column : lake.cellFishCount) column.fill(0);
  for (int column = 0; column < kMapColumns; ++column)
    for (int row = 0; row < kMapRows; ++row)
      lake.cellFishCount[column][row] = static_cast<uint8_t>(FishForDepth(g, column, row));
  g.state.tournament.currentFishWeight = 0.0;
  // Every cell has spot 0, fish or none, so the draws do not depend on
  // which cells hold fish.
  for (int column = 0; column < kMapColumns; ++column)
    for (int row = 0; row < kMapRows; ++row) {
      auto& spots = lake.fishSpots[column][row];
      // Clears what the last stocking left, as the loop below fills no more than count + 1 spots.
      spots = {};
      for (int k = 0; k <= lake.cellFishCount[column][row]; ++k) spots[k] = DrawSpot(g);
    }
}

int CellFishCount(const GameState& s, int column, int row) {
  return OnMap(column, row) ? s.lake.cellFishCount[column][row] : 0;
}

int CellFishCountAtPixel(const GameState& s, Point p) {
  return CellFishCount(s, ColumnAtPixel(s, p.x), RowAtPixel(s, p.y));
}

StrikeRig StrikeRigOf(const GameState& s, Angler who) {
  const AnglerState& a = s.angler(who);
  return {s.setup.playingSkill(), a.formulaOn, a.colourNumber, a.drawer, a.baitNumber};
}

// Eagerness runs from 1 to 10, so exceeding 8 lets 2 values in 10 through, and exceeding 7 with
// the formula lets 3 in 10.
int EagernessThreshold(const StrikeRig& rig) {
  // The formula works from the intermediate level up.
  return rig.formulaOn && rig.level != Skill::Novice ? kEagerAboveWithFormula : kEagerAbove;
}

int GateOdds(Skill level) { return level == Skill::Novice ? 3 : 4; }

SpotVerdict JudgeSpot(const StrikeRig& rig, const FishSpot& spot) {
  const bool eager = spot.eagerness > EagernessThreshold(rig);
  switch (rig.level) {
    case Skill::Novice:
      return eager || Within(rig.colour, spot.colour, 2) ? SpotVerdict::Strike
                                                         : SpotVerdict::Unchanged;
    case Skill::Intermediate:
      // The drawer is judged before anything else, so even an eagerness of 10 cannot make up for a
      // wrong one: drawer 3 against a favourite of 6 is a veto.
      if (!Within(rig.drawer, spot.drawer, 2)) return SpotVerdict::Veto;
      return eager || Within(rig.colour, spot.colour, 1) || Within(rig.bait, spot.bait, 1)
                 ? SpotVerdict::Strike
                 : SpotVerdict::Unchanged;
    default:
      if (rig.drawer != spot.drawer) return SpotVerdict::Veto;
      return eager || rig.colour == spot.colour || rig.bait == spot.bait ? SpotVerdict::Strike
                                                                         : SpotVerdict::Unchanged;
  }
}

bool StrikeOverSpots(const StrikeRig& rig, const FishSpot* spots, int n,
                     const std::function<bool()>& gatePasses) {
  bool strike = false;
  // The last spot with a verdict decides: a strike then a veto ends false, a veto then a strike
  // ends true. A spot stopped by the gate leaves the flag alone.
  for (int k = 0; k <= n; ++k) {
    if (!gatePasses()) continue;
    switch (JudgeSpot(rig, spots[k])) {
      case SpotVerdict::Strike: strike = true; break;
      case SpotVerdict::Veto: strike = false; break;
      case SpotVerdict::Unchanged: break;
    }
  }
  return strike;
}

void StrikeTest(Game& g, Angler who) {
  GameState& s = g.state;
  AnglerState& a = g.angler(who);
  // Cleared first, so that a lure off the map ends with no strike rather than an old one.
  a.strikeFlag = false;
  const int column = ColumnAtPixel(s, a.cursor.x), row = RowAtPixel(s, a.cursor.y);
  if (!OnMap(column, row)) return;
  // This is the index of the last spot, not a number of spots: an empty cell gives 0 and still has
  // spot 0 tested. The minimum keeps the index inside the spot array.
  const int n = std::min<int>(s.lake.cellFishCount[column][row], kMaxFishSpots - 1);
  const StrikeRig rig = StrikeRigOf(s, who);
  const int odds = GateOdds(rig.level);
  a.strikeFlag = StrikeOverSpots(rig, s.lake.fishSpots[column][row].data(), n,
                                 [&] { return g.Random(odds) == 0; });
}

}  // namespace tw
