// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "fishing/casting.h"

#include <cmath>
#include <string_view>

#include "boat/drift.h"
#include "fishing/fight.h"
#include "fishing/snags.h"
#include "fishing/strike.h"
#include "fishing/tackle.h"
#include "lake/map_view.h"
#include "platform/portable_math.h"
#include "tournament/clock.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kCastSeconds = 30;
constexpr int kBacklashSeconds = 300;
constexpr int kStepPixels = 4;
constexpr int kStepPauseMs = 50;
constexpr int kLineColour = 15;
constexpr int kHatDollars = 10;
constexpr int kJacketReach = 8, kSkillReach = 4;
// A shade above 180 / pi: a target on the boat centre itself (seen as 0.1,
// 0.1) comes out a hair above 45 degrees, which decides its sector.
constexpr double kDegreesPerRadian = 57.29578;
constexpr double kZeroOffset = 0.1;

void Note(Game& g, std::string_view text) {
  g.state.screen.noteText = text;
  ShowNote(g);
}

// The main player's rear for each heading; A is the line's angle from the
// horizontal in degrees.
bool RearOfBoat(Heading heading, double dx, double dy, double a) {
  switch (heading) {
    case Heading::North: return dy < 0 && a > 45;
    case Heading::NorthEast: return dy < 0 && dx > 0 && a > 0 && a < 89;
    case Heading::East: return dx > 0 && a < 45;
    case Heading::SouthEast: return dy > 0 && dx > 0 && a < 89;
    case Heading::South: return dy > 0 && a > 45;
    case Heading::SouthWest: return dy > 0 && dx < 0 && a < 89;
    case Heading::West: return dx < 0 && a < 45;
    case Heading::NorthWest: return dy < 0 && dx < 0 && a > 0 && a < 89;
    default: return false;
  }
}

bool KeyboardPlayer(const GameState& s, Angler who) {
  return who == Angler::Main ? !s.setup.mainUsesMouse : !s.setup.partnerUsesJoystick;
}

bool FishUnderLure(const GameState& s, Point lure) {
  const int column = ColumnAtPixel(s, lure.x), row = RowAtPixel(s, lure.y);
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return false;
  return s.lake.cellFishCount[column][row] > 0;
}

void Charge(Game& g, Angler who, int seconds) {
  g.state.tournament.pendingCharge = seconds;
  ChargeTime(g, who);
  DrawClock(g, who);
}

// Refusals leave everything as it was, the clock included.
bool Refused(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  if (a.rodLine == "No Rod Selected") {
    Note(g, "You have not selected a rod to use....");
    return true;
  }
  if (a.baitName == "No Bait") {
    Note(g, "The rod you selected has no bait attached. You cannot cast it!");
    return true;
  }
  CastChecks(g, who);
  if (a.castForbidden) {
    Note(g, who == Angler::Main ? "Casting toward the rear of the boat is not permitted."
                                : "Casting toward the front of the boat is not permitted.");
    a.castForbidden = false;
    return true;
  }
  if (a.castTooFar) {
    Note(g, "You cannot cast that far with this rod!");
    a.castTooFar = false;
    return true;
  }
  // Only x is tested: the lure may land on either bar above or below the map.
  if (a.cursor.x < kMapAreaLeft || a.cursor.x > kMapAreaRight) {
    Note(g, "Casting into that area is not permitted.");
    return true;
  }
  return false;
}

// A cast on the boat centre hooks the other angler's hat; there is no hat
// when the main player fishes alone.
bool HookedTheHat(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  const Point centre = BoatCentre(g.state);
  const bool hatAboard = who == Angler::Partner || !g.state.setup.noPartner;
  if (a.cursor.x != centre.x || a.cursor.y != centre.y || !hatAboard) return false;
  Note(g,
       "You have hooked your partners hat! His anger prompts you to offer him a $10 bill for a "
       "new hat!");
  a.cash += kHatDollars;
  EraseLine(g, who);
  return true;
}

void CountTheCast(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  a.landingPoint = a.cursor;
  g.state.boat.castsSinceMove += 1;
  if (a.formulaOn && a.formulaCastsLeft > 0) a.formulaCastsLeft -= 1;
  a.castsMade += 1;
  Charge(g, who, kCastSeconds);
}

bool Backlashed(Game& g, Angler who) {
  const GameState& s = g.state;
  bool backlash = false;
  if (s.setup.playingSkill() == Skill::Professional)
    backlash = g.Random(600) == 0;
  else if (s.setup.playingSkill() == Skill::Intermediate)
    backlash = g.Random(400) == 0;
  if (!backlash) return false;
  EraseLine(g, who);
  Note(g, "You had a minor backlash in your reel. 5 minutes are lost untangling the mess.");
  g.angler(who).castAborted = true;
  Charge(g, who, kBacklashSeconds);
  return true;
}

// A fish took the lure: the line comes off and the fight runs with the
// pointer on the lure. A keyboard player's cross stays at the landing point,
// so it is taken off there and drawn again there afterwards.
void FightTheStrike(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  if (a.lineDrawn) EraseLine(g, who);
  const bool cross = KeyboardPlayer(g.state, who);
  const Point lure = a.cursor;
  if (cross) {
    a.cursor = a.landingPoint;
    HideMark(g, who);
    a.cursor = lure;
  }
  FightFish(g, who);
  if (cross) {
    a.cursor = a.landingPoint;
    DrawMark(g, who);
  }
  a.strikeFlag = false;
}

// Each step: the snag test where the lure lies, the move, the strike test
// where it arrives, and the line redrawn to it.
void Retrieve(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  for (Point lure : RetrievePath(BoatCentre(g.state), a.cursor)) {
    SnagCheck(g, who);
    if (a.castAborted) {
      if (a.lineDrawn) EraseLine(g, who);
      a.cursor = a.landingPoint;
      return;
    }
    a.cursor = lure;
    if (FishUnderLure(g.state, lure)) StrikeTest(g, who);
    if (a.formulaCastsLeft == 0) a.formulaOn = false;
    if (a.strikeFlag) {
      FightTheStrike(g, who);
      return;
    }
    g.state.screen.lastKey = 0;
    if (a.lineDrawn) EraseLine(g, who);
    DrawLine(g, who);
    g.platform.delay(kStepPauseMs);
  }
  if (a.lineDrawn) EraseLine(g, who);
  a.cursor = a.landingPoint;
  CheckDrift(g);
}

// A mouse or joystick player points where his device points. The main loop
// copies that into the angler's pointer only after the command, so a click
// that moved the mouse in the same reading would aim at the old place.
void TakeDevicePointer(Game& g, Angler who) {
  const SetupState& setup = g.state.setup;
  if (who == Angler::Main && setup.mainUsesMouse)
    g.angler(who).cursor = g.state.screen.mouse.sprite;
  if (who == Angler::Partner && setup.partnerUsesJoystick)
    g.angler(who).cursor = g.state.screen.joystick.crosshair;
}

}  // namespace

Point BoatCentre(const GameState& s) {
  return {(s.boat.column - s.screen.viewColumn + kFirstTileColumn) * kTileSize + kTileSize / 2,
          (s.boat.row - s.screen.viewRow + kFirstTileRow) * kTileSize + kTileSize / 2};
}

int CastReachFor(const GameState& s, Angler who) {
  const AnglerState& a = s.angler(who);
  int reach = CastReach(a.rodInHand);
  if (a.jacketOn) reach -= kJacketReach;
  if (s.setup.playingSkill() == Skill::Novice) reach -= kSkillReach;
  if (s.setup.playingSkill() == Skill::Professional) reach += kSkillReach;
  return reach;
}

bool SectorRefused(Angler who, Heading heading, Point centre, Point target) {
  double dx = centre.x - target.x, dy = centre.y - target.y;
  if (dx == 0) dx = kZeroOffset;
  if (dy == 0) dy = kZeroOffset;
  const double a = std::fabs(portable::Atan(dy / dx)) * kDegreesPerRadian;
  return RearOfBoat(who == Angler::Main ? heading : Opposite(heading), dx, dy, a);
}

double CastChecks(Game& g, Angler who) {
  const GameState& s = g.state;
  AnglerState& a = g.angler(who);
  const Point centre = BoatCentre(s);
  const double distance = portable::Hypot(centre.x - a.cursor.x, centre.y - a.cursor.y);
  a.castTooFar = distance > CastReachFor(s, who);
  a.castForbidden = SectorRefused(who, s.boat.heading, centre, a.cursor);
  return distance;
}

std::vector<Point> RetrievePath(Point centre, Point target) {
  const double dx = centre.x - target.x, dy = centre.y - target.y;
  double sx = 0, sy = kStepPixels;
  if (dx != 0) {
    const double theta = portable::Atan(dy / dx);
    sx = kStepPixels * portable::Cos(theta);
    sy = kStepPixels * portable::Sin(theta);
    if (dx > 0) sx = -sx, sy = -sy;
  } else if (dy > 0) {
    sy = -sy;
  }
  // The first of the N quarter-distances is the throw itself.
  const long n = std::lround(portable::Hypot(dx, dy) / kStepPixels);
  std::vector<Point> path;
  Point lure = target;
  for (long i = 2; i <= n; ++i) {
    lure = {static_cast<int>(std::lround(lure.x - sx)), static_cast<int>(std::lround(lure.y - sy))};
    path.push_back(lure);
  }
  return path;
}

void DrawLine(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  const int colour = g.gfx.getColor();
  a.lineStart = BoatCentre(g.state);
  a.lineEnd = a.cursor;
  g.gfx.setWriteMode(kXorPut);
  g.gfx.setColor(kLineColour);
  g.gfx.line(a.lineStart.x, a.lineStart.y, a.lineEnd.x, a.lineEnd.y);
  g.gfx.setWriteMode(kCopyPut);
  g.gfx.setColor(colour);
  a.lineDrawn = true;
}

// The same XOR line over the one drawn last takes it off again.
void EraseLine(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  const int colour = g.gfx.getColor();
  g.gfx.setWriteMode(kXorPut);
  g.gfx.setColor(kLineColour);
  g.gfx.line(a.lineStart.x, a.lineStart.y, a.lineEnd.x, a.lineEnd.y);
  g.gfx.setWriteMode(kCopyPut);
  g.gfx.setColor(colour);
  a.lineDrawn = false;
}

void ReelSound(Game& g) {
  if (!g.state.screen.soundOn) return;
  for (int hz = 500; hz < 2400; hz += 100) {
    g.platform.speaker.tone(hz);
    g.platform.delay(5);
  }
  g.platform.speaker.silence();
}

void CastCommand(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  TakeDevicePointer(g, who);
  ShowNote(g);  // normally empty: clears the angler's notes
  a.lineDrawn = false;
  a.castAborted = false;
  SetSnagClass(g, who);
  if (Refused(g, who)) return;

  g.state.tournament.clockStopped = false;  // even if the cast ends at once
  ReelSound(g);
  DrawLine(g, who);
  if (HookedTheHat(g, who)) return;
  CountTheCast(g, who);
  if (Backlashed(g, who)) return;
  Retrieve(g, who);
}

}  // namespace tw
