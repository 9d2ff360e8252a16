// Part of Tarnwick, under the MIT licence (see LICENSE).
// The fish in the lake and the strike.
//
// Each morning every cell of the lake gets a number of catchable fish from
// its depth and the drop-offs beside it, and every cell keeps count + 1
// spots of random tastes. While a lure comes back over a cell that still
// holds fish, each spot in turn may take it: the skill level decides how
// closely the angler's colour, bait and drawer must match the fish's
// favourites. Weather, water and the hour play no part.
#pragma once

#include <functional>

#include "core/game.h"

namespace tw {

// Fish a cell of this depth may hold: none below 2 feet; up to 3 in 2 to 4
// feet; up to 2 in deeper water, but only beside a drop-off.
constexpr int kShallowFishMax = 3, kDropOffFishMax = 2;
constexpr int kDropOffFeet = 5;  // a neighbour this much deeper makes a drop-off

// Whether a neighbour of the cell (column ± 1, row ± 1) is 5 feet or more
// deeper. A neighbour off the grid counts as not deeper.
bool BesideDropOff(const LakeState& lake, int column, int row);
// The most fish the day's stocking puts into a cell of this depth grid.
int MostFishForDepth(const LakeState& lake, int column, int row);

// Reseed the generator, count each cell's fish, then draw every cell's
// spots; the next fish's weight starts from nothing.
void StockLake(Game& g);

// The fish on a cell. Off the map there are none.
int CellFishCount(const GameState& s, int column, int row);
int CellFishCountAtPixel(const GameState& s, Point p);

// What the strike test compares with a fish's tastes.
struct StrikeRig {
  Skill level = Skill::Novice;  // the level played at (practice as a professional)
  bool formulaOn = false;
  int colour = 0, drawer = 0, bait = 0;
};
StrikeRig StrikeRigOf(const GameState& s, Angler who);

// What one spot does to the strike flag once its gate has let it through:
// nothing, a strike, or a veto that clears any earlier strike (and its own).
enum class SpotVerdict { Unchanged, Strike, Veto };
SpotVerdict JudgeSpot(const StrikeRig& rig, const FishSpot& spot);

// The eagerness a fish must exceed to take any bait and colour.
int EagernessThreshold(const StrikeRig& rig);
// One chance in this many that a spot is tested at all.
int GateOdds(Skill level);

// The strike flag after spots 0..n of a cell, each tested only when
// `gatePasses` says so.
bool StrikeOverSpots(const StrikeRig& rig, const FishSpot* spots, int n,
                     const std::function<bool()>& gatePasses);

// Whether a fish of the lure's cell takes the angler's bait: sets or clears
// the angler's StrikeFlag.
void StrikeTest(Game& g, Angler who);

}  // namespace tw
