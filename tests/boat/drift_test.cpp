// Part of Tarnwick, under the MIT licence (see LICENSE).
// The wind's drift after a cast that came back to the boat: only at the
// professional level, only after twelve casts since the boat last moved,
// never past the view's downwind edge, never at anchor.
#include "boat/drift.h"

#include <gtest/gtest.h>

#include <vector>

#include "boat/hazard_rig.h"

namespace tw::testing {
namespace {

constexpr int kRed = 4;
constexpr int kNorth = 1, kWest = 7;

// A professional's boat after a returned cast, a strong wind blowing.
void Windy(HazardRig& rig, int from, int speed = 20) {
  GameState& s = rig.state();
  s.setup.skill = Skill::Professional;
  s.boat.driftAllowed = true;
  s.boat.castsSinceMove = 12;
  s.conditions.windDirection = from;
  s.conditions.windSpeed = speed;
  s.tournament.pendingCharge = 30;  // what the cast charged
}

bool Moved(HazardRig& rig) {
  return rig.boat().column != HazardRig::kColumn || rig.boat().row != HazardRig::kRow;
}

// Pixels of the main player's notes box in the big note's red.
int RedInNotes(HazardRig& rig) {
  int n = 0;
  for (int y = 229; y <= 331; ++y)
    for (int x = 8; x <= 104; ++x) n += rig.pixel(x, y) == kRed;
  return n;
}

TEST(Drift, TakesTheBoatOneCellDownwind) {
  struct Case {
    int from;
    int columnStep, rowStep;
  };
  const Case cases[] = {{1, 0, 1},  {2, -1, 1}, {3, -1, 0}, {4, -1, -1},
                        {5, 0, -1}, {6, 1, -1}, {7, 1, 0},  {8, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    HazardRig rig;
    Windy(rig, c.from);
    CheckDrift(rig.g());
    EXPECT_EQ(rig.boat().column, HazardRig::kColumn + c.columnStep);
    EXPECT_EQ(rig.boat().row, HazardRig::kRow + c.rowStep);
    EXPECT_EQ(rig.boat().castsSinceMove, 0);
    EXPECT_GT(RedInNotes(rig), 1000);  // "The boat is drifting!"
    // Nothing drives the boat: the cast's charge is made once more.
    EXPECT_EQ(rig.main().secondsUsed, 30);
    EXPECT_EQ(rig.partner().secondsUsed, 30);
  }
}

TEST(Drift, NeverBelowTheProfessionalLevelNorBeforeTheTwelfthCast) {
  using enum Skill;
  struct Case {
    const char* what;
    Skill skill;
    int casts;
  };
  const Case cases[] = {{"novice", Novice, 40},
                        {"intermediate", Intermediate, 40},
                        {"eleven casts", Professional, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardRig rig;
    Windy(rig, kNorth);
    rig.state().setup.skill = c.skill;
    rig.boat().castsSinceMove = c.casts;
    for (int cast = 0; cast < 50; ++cast) CheckDrift(rig.g());
    EXPECT_FALSE(Moved(rig));
    EXPECT_EQ(rig.boat().castsSinceMove, c.casts);
  }
}

TEST(Drift, AtTheDownwindEdgeTheCountIsKept) {
  struct Case {
    const char* what;
    int from, columnOffset, rowOffset;
  };
  const Case cases[] = {{"from the west at the east edge", kWest, 25, 7},
                        {"from the north at the bottom edge", kNorth, 10, 19},
                        {"from the north-east at the west edge", 2, 0, 7},
                        {"from the south at the top edge", 5, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardRig rig;
    Windy(rig, c.from);
    BoatState& b = rig.boat();
    b.column = HazardRig::kViewColumn + c.columnOffset;
    b.row = HazardRig::kViewRow + c.rowOffset;
    CheckDrift(rig.g());
    EXPECT_EQ(b.column, HazardRig::kViewColumn + c.columnOffset);
    EXPECT_EQ(b.row, HazardRig::kViewRow + c.rowOffset);
    EXPECT_EQ(b.castsSinceMove, 12);
  }
}

// From the twelfth cast on, every check starts the count again, whether the
// boat drifts or not.
TEST(Drift, NotAtAnchorNorInALightWind) {
  struct Case {
    const char* what;
    bool driftAllowed;
    int windSpeed;
  };
  const Case cases[] = {{"anchored", false, 20}, {"three miles an hour", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardRig rig;
    Windy(rig, kNorth, c.windSpeed);
    rig.boat().driftAllowed = c.driftAllowed;
    for (int cast = 0; cast < 50; ++cast) {
      rig.boat().castsSinceMove = 12;
      CheckDrift(rig.g());
      EXPECT_EQ(rig.boat().castsSinceMove, 0);
    }
    EXPECT_FALSE(Moved(rig));
  }
}

TEST(Drift, OntoRocksIsAnIncident) {
  MapSketch lake('R');
  lake.set(HazardRig::kColumn, HazardRig::kRow + 1, 'e');
  HazardRig rig(lake);
  Windy(rig, kNorth);
  CheckDrift(rig.g());
  EXPECT_TRUE(rig.boat().hungUp);
  const std::vector<MessageText> messages = rig.takeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0][0].find("ROCKS!"), std::string::npos);
  EXPECT_EQ(rig.takeFlips(), 15);
}

}  // namespace
}  // namespace tw::testing
