// Part of Tarnwick, under the MIT licence (see LICENSE).
// Snags: the chance of each kind of cover by the bait's snag class, what a
// snag costs, and the lure over dry ground.
#include "fishing/snags.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "boat/hazard_rig.h"
#include "fishing/tackle.h"
#include "ui/tune_player.h"

namespace tw::testing {
namespace {

constexpr int kMainNotes = 9;
constexpr int kLureColumn = 33, kLureRow = 10;

// A new bait's price in dollars, drawer by drawer (1 to 6).
constexpr int kDrawerCost[] = {0, 4, 2, 3, 3, 1, 4};

struct SnagOutcome {
  bool snagged;
  int seconds, luresLost, cash;
  std::string note;
};

// One retrieve step's test with the lure over the cell, the generator set
// to give `draw` for the test of the cover.
SnagOutcome TestStep(HazardRig& rig, int snagClass, int drawer, int n, int draw) {
  AnglerState& a = rig.main();
  rig.freshClocks();
  a.timeLost = a.luresLost = a.cash = 0;
  a.snagClass = snagClass;
  a.drawer = drawer;
  a.cursor = HazardRig::CellCentre(kLureColumn, kLureRow);
  NextDrawGives(rig.g(), n, draw);
  SnagCheck(rig.g(), Angler::Main);
  EXPECT_EQ(a.secondsUsed, a.timeLost);
  EXPECT_EQ(a.baitCost, kDrawerCost[drawer]);
  return {a.castAborted, a.timeLost, a.luresLost, a.cash, ReadNoteBox(rig.page(), kMainNotes)};
}

TEST(SnagCheck, EachCoverSnagsBySnagClass) {
  struct Row {
    const char* what;
    std::string_view cells;
    std::array<int, 5> percent;  // by snag class 0..4
    int seconds;
    bool baitLost;
    const char* note;
  };
  const Row rows[] = {
      {"weeds",
       "STUVWXw",
       {0, 5, 10, 50, 80},
       120,
       true,
       "You have hung up your bait on some vegetation. There is no way to free it so you break "
       "it off!"},
      {"a dock",
       "klnp",
       {0, 0, 10, 30, 50},
       120,
       false,
       "Your bait has snagged on a boat dock!. It will not come loose so you take the time to "
       "free it."},
      {"a stump",
       "[\\]^_",
       {0, 0, 5, 20, 40},
       60,
       true,
       "You have snagged a stump. It may be tricky to get the boat close enough to free it so "
       "you break it off."},
      {"a dead tree",
       "YZo",
       {0, 0, 10, 30, 50},
       180,
       false,
       "Your have snagged on a dead tree. Three minutes are required to get it loose!"},
      {"the sign",
       "|",
       {1, 5, 10, 20, 30},
       120,
       false,
       "Your line looped around a NO WAKE sign. It takes two minutes for you to untangle it."},
      {"another boat",
       "uv}~",
       {2, 2, 2, 2, 2},
       300,
       false,
       "Your lure landed too close to another boat! Five minutes are lost while you free it"},
      {"rocks",
       "abcdefghij",
       {1, 5, 10, 15, 20},
       240,
       false,
       "Your lure has become lodged in some rocks. While you free it, four minutes are lost."},
  };
  constexpr int kDrawer = 3;  // $3 a bait
  for (const Row& row : rows) {
    for (char cell : row.cells) {
      MapSketch lake('R');
      lake.set(kLureColumn, kLureRow, cell);
      HazardRig rig(lake);
      for (int snagClass = 0; snagClass <= 4; ++snagClass) {
        SCOPED_TRACE(std::string(row.what) + " '" + cell + "', class " + std::to_string(snagClass));
        const int percent = row.percent[snagClass];
        // The smallest draw that is not under the percentage comes free.
        const SnagOutcome free = TestStep(rig, snagClass, kDrawer, 100, percent);
        EXPECT_FALSE(free.snagged);
        EXPECT_EQ(free.seconds, 0);
        if (percent == 0) continue;  // never snags
        const SnagOutcome snag = TestStep(rig, snagClass, kDrawer, 100, percent - 1);
        EXPECT_TRUE(snag.snagged);
        EXPECT_EQ(snag.seconds, row.seconds);
        EXPECT_EQ(snag.luresLost, row.baitLost ? 1 : 0);
        EXPECT_EQ(snag.cash, row.baitLost ? 3 : 0);
        EXPECT_EQ(WithoutSpaces(snag.note), WithoutSpaces(row.note));
      }
    }
  }
}

TEST(SnagCheck, OpenWaterNeverSnags) {
  HazardRig rig;
  for (int step = 0; step < 200; ++step) {
    const SnagOutcome o = TestStep(rig, 4, 1, 100, 0);
    ASSERT_FALSE(o.snagged);
  }
}

TEST(SnagCheck, OverDryGroundTheLureAlwaysHangsUp) {
  struct Case {
    const char* what;
    int snagClass, drawer, draw;  // draw: what Random(5) gives
    bool lost;
    int cost;  // dollars: the drawer's price of a new bait
  };
  const Case cases[] = {
      {"a plastic worm lost on the first draw", 2, 5, 0, true, 1},
      {"a plastic worm lost on the second", 2, 5, 1, true, 1},
      {"a crankbait lost", 4, 1, 0, true, 4},
      {"two draws in five come free", 2, 5, 2, false, 0},
      {"a class 0 bait is never lost", 0, 2, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardRig rig(MapSketch('D'));
    rig.dry(kLureColumn, kLureRow);
    rig.state().screen.soundOn = true;
    rig.main().formulaOn = true;
    const SnagOutcome o = TestStep(rig, c.snagClass, c.drawer, 5, c.draw);
    EXPECT_TRUE(o.snagged);
    if (c.lost) {
      EXPECT_EQ(WithoutSpaces(o.note),
                WithoutSpaces("You lost your bait on a SNAG! 3 minutes are lost. It costs $" +
                              std::to_string(c.cost) + " to replace it."));
      EXPECT_EQ(o.seconds, 180);
      EXPECT_EQ(o.luresLost, 1);
      EXPECT_EQ(o.cash, c.cost);
      EXPECT_FALSE(rig.main().formulaOn);
      EXPECT_EQ(rig.g().tunes.tune, kCrashTune);
    } else {
      EXPECT_EQ(WithoutSpaces(o.note), WithoutSpaces("You almost lost your bait in a snag...."));
      EXPECT_EQ(o.seconds, 60);
      EXPECT_EQ(o.luresLost, 0);
      EXPECT_EQ(o.cash, 0);
      EXPECT_TRUE(rig.main().formulaOn);
    }
  }
}

// Above the map's top row (the lure in the top bar with the view at the
// north end) the lure is over land.
TEST(SnagCheck, OffTheMapIsDryLand) {
  HazardRig rig;
  rig.state().screen.viewRow = 0;
  AnglerState& a = rig.main();
  a.snagClass = 0;
  a.cursor = {300, 8};
  SnagCheck(rig.g(), Angler::Main);
  EXPECT_TRUE(a.castAborted);
  EXPECT_EQ(a.timeLost, 60);
}

}  // namespace
}  // namespace tw::testing
