// Part of Tarnwick, under the MIT licence (see LICENSE).
// Casting: the checks before the throw (rod, bait, sector, reach, map), the
// hat and the backlash, and the retrieve in 4-pixel steps.
#include "fishing/casting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "fishing_rig.h"
#include "test_helpers.h"

namespace tw::testing {
namespace {

constexpr Point kCentre = FishingRig::kCentre;

// Targets around the boat, as screen offsets from its centre (y grows south).
const std::map<std::string, Point>& Directions() {
  static const std::map<std::string, Point> d = {
      {"N", {0, -40}}, {"NNE", {10, -40}},  {"NE", {30, -30}},  {"ENE", {40, -10}},
      {"E", {40, 0}},  {"ESE", {40, 10}},   {"SE", {30, 30}},   {"SSE", {10, 40}},
      {"S", {0, 40}},  {"SSW", {-10, 40}},  {"SW", {-30, 30}},  {"WSW", {-40, 10}},
      {"W", {-40, 0}}, {"WNW", {-40, -10}}, {"NW", {-30, -30}}, {"NNW", {-10, -40}},
      {"C", {0, 0}},  // the boat centre itself
  };
  return d;
}

std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> words;
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

// The main player may not cast toward the rear, the partner not toward the
// front: a 90-degree wedge for the straight headings, the quadrant less its
// last degree on each side for the diagonal ones. A zero offset counts as
// 0.1, which puts the boat centre a hair above 45 degrees and a target
// straight across on one side of the axis.
TEST(CastChecks, SectorTableForBothAnglers) {
  using enum Heading;
  struct Case {
    Heading heading;
    const char* mainRefused;
    const char* partnerRefused;
  };
  const Case cases[] = {
      {North, "S SSE SSW SE SW", "N NNE NNW NE NW C"},
      {NorthEast, "SSW WSW SW", "NNE ENE NE E"},
      {East, "W WSW WNW", "E ENE ESE"},
      {SouthEast, "WNW NNW NW W C", "ESE SSE SE"},
      {South, "N NNE NNW NE NW C", "S SSE SSW SE SW"},
      {SouthWest, "NNE ENE NE E", "SSW WSW SW"},
      {West, "E ENE ESE", "W WSW WNW"},
      {NorthWest, "ESE SSE SE", "WNW NNW NW W C"},
  };
  for (const Case& c : cases) {
    const auto mainRefused = Words(c.mainRefused), partnerRefused = Words(c.partnerRefused);
    for (const auto& [name, offset] : Directions()) {
      SCOPED_TRACE(std::string(1, LetterOf(c.heading)) + " " + name);
      const Point target{kCentre.x + offset.x, kCentre.y + offset.y};
      EXPECT_EQ(SectorRefused(Angler::Main, c.heading, kCentre, target),
                mainRefused.count(name) > 0);
      EXPECT_EQ(SectorRefused(Angler::Partner, c.heading, kCentre, target),
                partnerRefused.count(name) > 0);
    }
  }
}

// On the boat centre the cast is refused where the sector says so, and
// otherwise hooks the other angler's hat: $10, no time, not counted, but
// the clock has started.
TEST(CastCommand, OnTheBoatCentreTheSectorOrTheHat) {
  using enum Heading;
  for (int i = 0; i < kHeadingCount; ++i)
    for (Angler who : {Angler::Main, Angler::Partner}) {
      const Heading heading = HeadingAt(i);
      SCOPED_TRACE(std::string(1, LetterOf(heading)) +
                   (who == Angler::Main ? " main" : " partner"));
      FishingRig rig;
      rig.state().tournament.clockStopped = true;
      rig.state().boat.heading = heading;
      rig.rig(who, 3);
      rig.aim(who, 0, 0);
      CastCommand(rig.g(), who);
      const bool refused = who == Angler::Main ? (heading == SouthEast || heading == South)
                                               : (heading == North || heading == NorthWest);
      const AnglerState& a = rig.angler(who);
      EXPECT_EQ(a.cash, refused ? 0 : 10);
      EXPECT_EQ(rig.state().tournament.clockStopped, refused);
      EXPECT_EQ(a.secondsUsed, 0);
      EXPECT_EQ(a.castsMade, 0);
      EXPECT_EQ(rig.state().boat.castsSinceMove, 0);
      EXPECT_FALSE(a.lineDrawn);
    }
}

TEST(CastCommand, AloneInTheBoatThereIsNoHat) {
  FishingRig rig;
  rig.state().setup.noPartner = true;
  rig.rig(Angler::Main, 3);
  rig.aim(Angler::Main, 0, 0);
  CastCommand(rig.g(), Angler::Main);
  EXPECT_EQ(rig.angler(Angler::Main).cash, 0);
  EXPECT_EQ(rig.angler(Angler::Main).castsMade, 1);
  EXPECT_EQ(rig.angler(Angler::Main).secondsUsed, 30);
}

// The main loop copies a device's position into the angler's pointer only
// after the command; the cast takes it from the device itself.
TEST(CastCommand, AimsWhereTheMouseOrJoystickPoints) {
  for (Angler who : {Angler::Main, Angler::Partner}) {
    FishingRig rig;
    rig.partnerOnJoystick();
    rig.rig(who, 3);
    rig.aim(who, -30, 20);
    rig.angler(who).cursor = {0, 0};  // left from an earlier pass
    CastCommand(rig.g(), who);
    EXPECT_EQ(rig.angler(who).castsMade, 1);
    EXPECT_EQ(rig.angler(who).landingPoint.x, kCentre.x - 30);
    EXPECT_EQ(rig.angler(who).landingPoint.y, kCentre.y + 20);
  }
}

TEST(CastChecks, ReachByRodSkillAndJacket) {
  using enum Skill;
  struct Case {
    Skill skill;
    bool practice, jacket;
    int rod, reach;
  };
  const Case cases[] = {
      {Novice, false, true, 6, 38},         // novice with the life jacket
      {Professional, false, false, 7, 87},  // professional
      {Professional, true, false, 7, 87},   // practice plays as professional
      {Intermediate, false, false, 3, 70},  // intermediate: the rod's own reach
      {Intermediate, false, true, 1, 57},  {Novice, false, false, 8, 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reach);
    for (int extra : {0, 1}) {
      FishingRig rig;
      rig.state().setup.skill = c.skill;
      rig.state().setup.practice = c.practice;
      rig.rig(Angler::Main, c.rod);
      rig.angler(Angler::Main).jacketOn = c.jacket;
      EXPECT_EQ(CastReachFor(rig.state(), Angler::Main), c.reach);
      rig.aim(Angler::Main, c.reach + extra, 0);  // due east: open water for either angler
      CastCommand(rig.g(), Angler::Main);
      EXPECT_EQ(rig.angler(Angler::Main).castsMade, extra == 0 ? 1 : 0) << extra;
    }
  }
}

// Boat in the view's last column: its centre is at x 520.
TEST(CastCommand, TheLureMustLandWithinXUpTo527) {
  for (int x : {527, 528}) {
    FishingRig rig;
    rig.state().boat.column = 30;
    rig.rig(Angler::Main, 3);
    rig.aimAt(Angler::Main, {x, kCentre.y - 30});
    CastCommand(rig.g(), Angler::Main);
    EXPECT_EQ(rig.angler(Angler::Main).castsMade, x == 527 ? 1 : 0) << x;
  }
}

TEST(CastCommand, RefusalsChangeNothing) {
  struct Case {
    const char* why;
    int rod, drawer;
    Point offset;
  };
  const Case cases[] = {
      {"no rod", kNoRod, 1, {30, 0}},
      {"no bait", 2, 0, {30, 0}},
      {"the rear", 2, 1, {0, 30}},
      {"too far", 2, 1, {90, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    FishingRig rig;
    rig.state().tournament.clockStopped = true;
    if (c.rod != kNoRod) rig.rig(Angler::Main, c.rod, c.drawer);
    rig.aim(Angler::Main, c.offset.x, c.offset.y);
    const Point before = rig.angler(Angler::Main).cursor;
    CastCommand(rig.g(), Angler::Main);
    const AnglerState& a = rig.angler(Angler::Main);
    EXPECT_TRUE(rig.state().tournament.clockStopped);
    EXPECT_EQ(a.castsMade, 0);
    EXPECT_EQ(a.secondsUsed, 0);
    EXPECT_FALSE(a.castForbidden);
    EXPECT_FALSE(a.castTooFar);
    EXPECT_EQ(a.cursor.x, before.x);
    // The note is written in white into the main player's notes panel.
    EXPECT_GT(rig.count(8, 229, 104, 331, 15), 100);
  }
}

TEST(RetrievePath, StepCountsAndWhereTheLureStops) {
  struct Case {
    Point offset;
    int steps;
  };
  const Case cases[] = {
      {{5, 0}, 0},      {{0, -5}, 0},   {{4, 4}, 0},     // under 6 pixels: none
      {{6, 0}, 1},      {{0, 6}, 1},    {{10, 0}, 2},    // 10 / 4 = 2.5 rounds up
      {{-40, 0}, 9},    {{0, -65}, 15}, {{30, 40}, 12},  // 12.5 rounds up to 13
      {{-60, -25}, 15}, {{1, -70}, 17}, {{-83, 1}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
    const Point target{kCentre.x + c.offset.x, kCentre.y + c.offset.y};
    const auto path = RetrievePath(kCentre, target);
    ASSERT_EQ(static_cast<int>(path.size()), c.steps);
    Point last = target;
    for (Point p : path) {
      const double step = std::hypot(p.x - last.x, p.y - last.y);
      EXPECT_GE(step, 3.0);
      EXPECT_LE(step, 5.0);
      last = p;
    }
    if (c.steps == 0) continue;
    // Short of the boat by about half a step; each step's rounding to whole
    // pixels can leave it a little further off on a slant.
    const double left = std::hypot(last.x - kCentre.x, last.y - kCentre.y);
    EXPECT_GE(left, 2.0);
    EXPECT_LE(left, 8.0);
  }
}

// The rest of the map area as it was, line and all gone.
int MapChanges(const FishingRig& rig, const Page& before) {
  const Page& now = rig.platform->fb.visible();
  int n = 0;
  for (int y = 16; y <= 335; ++y)
    for (int x = 112; x <= 527; ++x) n += now[y][x] != before[y][x];
  return n;
}

TEST(CastCommand, ACastIsCountedChargedAndReeledBack) {
  FishingRig rig;
  rig.state().tournament.clockStopped = true;
  rig.rig(Angler::Main, 3, 2, 4);
  rig.aim(Angler::Main, -40, -20);  // 44.7 pixels: 11 quarters, 10 steps
  rig.g().gfx.setFillStyle(kSolidFill, 1);
  rig.g().gfx.bar(112, 16, 527, 335);
  const Page before = rig.platform->fb.visible();
  const uint64_t start = rig.now();
  CastCommand(rig.g(), Angler::Main);
  const AnglerState& a = rig.angler(Angler::Main);
  EXPECT_FALSE(rig.state().tournament.clockStopped);
  EXPECT_EQ(a.castsMade, 1);
  EXPECT_EQ(rig.state().boat.castsSinceMove, 1);
  EXPECT_EQ(a.secondsUsed, 30);
  EXPECT_EQ(a.landingPoint.x, kCentre.x - 40);
  EXPECT_EQ(a.landingPoint.y, kCentre.y - 20);
  EXPECT_EQ(a.cursor.x, a.landingPoint.x);  // the pointer goes back where the lure landed
  EXPECT_EQ(a.cursor.y, a.landingPoint.y);
  EXPECT_EQ(a.baitCost, 2);   // priced at every step
  EXPECT_EQ(a.snagClass, 1);  // drawer 2, bait 4
  EXPECT_FALSE(a.lineDrawn);
  EXPECT_EQ(MapChanges(rig, before), 0);
  // The reel's 19 tones of 5 ms, then 50 ms between steps.
  EXPECT_EQ(rig.now() - start, 19 * 5 + 10 * 50u);
}

TEST(CastCommand, AShortCastHasNoStepsButCostsItsTime) {
  FishingRig rig;
  rig.rig(Angler::Main, 3);
  rig.aim(Angler::Main, 5, 0);
  const uint64_t start = rig.now();
  CastCommand(rig.g(), Angler::Main);
  const AnglerState& a = rig.angler(Angler::Main);
  EXPECT_EQ(a.secondsUsed, 30);
  EXPECT_EQ(a.castsMade, 1);
  EXPECT_EQ(a.baitCost, 0);  // no step, so no snag test priced the bait
  EXPECT_EQ(rig.now() - start, 19 * 5u);
}

TEST(CastCommand, TheFormulaCountsThrownCastsOnly) {
  struct Case {
    bool formulaOn;
    int castsLeft;
    Point offset;
    bool onAfter;
    int leftAfter;
  };
  const Case cases[] = {
      {true, 3, {30, 0}, true, 2},
      {true, 1, {30, 0}, false, 0},  // used up: off at the first step
      {true, 1, {3, 0}, true, 0},    // no step to switch it off
      {false, 3, {30, 0}, false, 3},
      {true, 3, {0, 30}, true, 3},  // refused: the rear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.castsLeft);
    FishingRig rig;
    rig.rig(Angler::Main, 3);
    AnglerState& a = rig.angler(Angler::Main);
    a.formulaOn = c.formulaOn;
    a.formulaCastsLeft = c.castsLeft;
    rig.aim(Angler::Main, c.offset.x, c.offset.y);
    CastCommand(rig.g(), Angler::Main);
    EXPECT_EQ(a.formulaOn, c.onAfter);
    EXPECT_EQ(a.formulaCastsLeft, c.leftAfter);
  }
}

// A generator whose next Random(n) gives 0, or any other number.
RandomGenerator GeneratorDrawing(int n, bool zero) {
  return GeneratorWhere([=](RandomGenerator& r) { return (r.below(n) == 0) == zero; });
}

TEST(CastCommand, BacklashesBySkillLevel) {
  using enum Skill;
  struct Case {
    Skill skill;
    int odds;  // Random(odds) = 0 is a backlash
    bool backlash;
  };
  const Case cases[] = {{Intermediate, 400, true},
                        {Professional, 600, true},
                        {Professional, 600, false},
                        {Intermediate, 400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, DigitOf(c.skill)) + (c.backlash ? " backlash" : ""));
    FishingRig rig;
    rig.state().setup.skill = c.skill;
    rig.g().random = GeneratorDrawing(c.odds, c.backlash);
    rig.rig(Angler::Main, 3);
    rig.aim(Angler::Main, 30, 0);
    CastCommand(rig.g(), Angler::Main);
    const AnglerState& a = rig.angler(Angler::Main);
    EXPECT_EQ(a.castsMade, 1);
    EXPECT_EQ(a.secondsUsed, c.backlash ? 330 : 30);
    EXPECT_EQ(a.castAborted, c.backlash);
    EXPECT_EQ(a.baitCost, c.backlash ? 0 : 4);  // a backlash ends the cast before the retrieve
    EXPECT_FALSE(a.lineDrawn);
  }
}

TEST(CastCommand, NoviceCastsDrawNoRandomNumbers) {
  FishingRig rig;
  rig.rig(Angler::Main, 3);
  rig.aim(Angler::Main, 30, 0);
  const RandomGenerator before = rig.g().random;
  CastCommand(rig.g(), Angler::Main);
  RandomGenerator untouched = before;
  EXPECT_EQ(rig.g().random.next(), untouched.next());
}

TEST(ReelSound, NineteenRisingTonesWhenTheSoundIsOn) {
  for (bool on : {true, false}) {
    FishingRig rig;
    rig.state().screen.soundOn = on;
    ReelSound(rig.g());
    std::istringstream log(rig.backend->soundLog());
    std::vector<std::pair<long, int>> changes;
    long ms;
    int hz;
    while (log >> ms >> hz) changes.push_back({ms, hz});
    if (!on) {
      EXPECT_TRUE(changes.empty());
      continue;
    }
    ASSERT_EQ(changes.size(), 20u);
    for (int k = 0; k < 19; ++k) {
      EXPECT_EQ(changes[k].second, 500 + 100 * k);
      EXPECT_EQ(changes[k + 1].first - changes[k].first, 5);
    }
    EXPECT_EQ(changes.back().second, 0);
  }
}

}  // namespace
}  // namespace tw::testing
