// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "boat/drift.h"

#include <array>

#include "boat/movement.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

namespace {

// Casts by either angler since the boat last moved before the wind can
// take it.
constexpr int kCastsBeforeDrift = 12;
// The boat never drifts in winds up to 3 mph and always from 13 mph.
constexpr int kCalmWind = 3;
constexpr int kGustDraw = 10;

struct DriftStep {
  int columnStep, rowStep;
};

// By the direction the wind comes from, 1 north to 8 north-west: the boat
// goes the other way.
constexpr std::array<DriftStep, 8> kDriftSteps = {
    {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}}};

DriftStep Downwind(const GameState& s) {
  const int direction = s.conditions.windDirection;
  return direction >= 1 && direction <= 8 ? kDriftSteps[direction - 1] : DriftStep{0, 0};
}

// The wind does not push the boat out of the view: at the edge it is
// heading for, the boat stays put.
bool AtDownwindEdge(const GameState& s, DriftStep d) {
  const int columnOffset = s.boat.column - s.screen.viewColumn;
  const int rowOffset = s.boat.row - s.screen.viewRow;
  return (d.rowStep > 0 && rowOffset > kViewRows - 2) || (d.rowStep < 0 && rowOffset <= 0) ||
         (d.columnStep < 0 && columnOffset < 1) ||
         (d.columnStep > 0 && columnOffset > kViewColumns - 2);
}

void Drift(Game& g, DriftStep d) {
  ScreenState& sc = g.state.screen;
  sc.noteText = "The";
  sc.noteLine2 = "boat is";
  sc.noteLine3 = "drifting!";
  ShowBigNote(g);
  HideKeyboardMarks(g);
  EraseBoat(g);
  g.state.boat.column += d.columnStep;
  g.state.boat.row += d.rowStep;
  ArriveInCell(g);
  PointersToBoat(g);
  DrawKeyboardMarks(g);
}

}  // namespace

void CheckDrift(Game& g) {
  GameState& s = g.state;
  if (s.setup.playingSkill() != Skill::Professional || s.boat.castsSinceMove < kCastsBeforeDrift)
    return;
  const DriftStep d = Downwind(s);
  // At the edge the count stands, so the next returned cast asks again.
  if (AtDownwindEdge(s, d)) return;
  s.boat.castsSinceMove = 0;
  const int gust = g.Random(kGustDraw);
  if (!s.boat.driftAllowed || gust + kCalmWind >= s.conditions.windSpeed) return;
  Drift(g, d);
}

}  // namespace tw
