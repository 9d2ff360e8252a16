// Part of Tarnwick, under the MIT licence (see LICENSE).
// The fish in the lake: the morning's stocking by depth and drop-offs, the
// spots' tastes, and the strike rules of each skill level.
#include "fishing/strike.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "fishing/fishing_rig.h"

namespace tw::testing {
namespace {

// A lake of dry land with patches of every kind of water.
struct StockingRig : FishingRig {
  StockingRig() {
    LakeState& lake = state().lake;
    for (auto& column : lake.depthGrid) column.fill(0);
    for (int c = 10; c <= 14; ++c) lake.depthGrid[c][5] = 1;
    for (int c = 20; c <= 29; ++c)
      for (int r = 5; r <= 7; ++r) lake.depthGrid[c][r] = uint8_t(2 + (c + r) % 3);
    // An 8-foot plateau with a 13-foot hole in it and a 12-foot bump.
    for (int c = 40; c <= 49; ++c)
      for (int r = 10; r <= 19; ++r) lake.depthGrid[c][r] = 8;
    lake.depthGrid[45][15] = 13;
    lake.depthGrid[42][12] = 12;
    // Deep water along the west edge, one depth all down it.
    for (int r = 0; r < kMapRows; ++r) lake.depthGrid[0][r] = lake.depthGrid[1][r] = 6;
    // The south-east corner beside a deeper cell.
    lake.depthGrid[74][29] = 5;
    lake.depthGrid[73][29] = 10;
  }
  int count(int c, int r) { return state().lake.cellFishCount[c][r]; }
};

bool BesideTheHole(int c, int r) {
  return (r == 15 && (c == 44 || c == 46)) || (c == 45 && (r == 14 || r == 16));
}

TEST(Stocking, FishLiveInShallowWaterAndAlongDropOffsOnly) {
  StockingRig rig;
  std::set<int> shallow, dropOff;
  for (int day = 0; day < 30; ++day) {
    rig.state().tournament.currentFishWeight = 2.5;
    StockLake(rig.g());
    EXPECT_EQ(rig.state().tournament.currentFishWeight, 0.0);
    for (int c = 0; c < kMapColumns; ++c)
      for (int r = 0; r < kMapRows; ++r) {
        const int d = rig.state().lake.depthGrid[c][r];
        const int n = rig.count(c, r);
        if (d >= 2 && d <= 4) {
          shallow.insert(n);
        } else if (BesideTheHole(c, r) || (c == 74 && r == 29)) {
          dropOff.insert(n);
        } else {
          ASSERT_EQ(n, 0) << "depth " << d << " at " << c << "," << r;
        }
      }
  }
  EXPECT_EQ(shallow, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(dropOff, (std::set<int>{0, 1, 2}));
}

TEST(Stocking, ADropOffIsANeighbourFiveFeetDeeperAndTheGridsEdgeIsNone) {
  StockingRig rig;
  const LakeState& lake = rig.state().lake;
  struct Case {
    int column, row;
    bool beside;
  };
  const Case cases[] = {
      {44, 15, true},  {46, 15, true}, {45, 14, true}, {45, 16, true},  // 13 next to 8
      {44, 14, false},                                                  // diagonal only
      {45, 15, false},                                                  // the hole itself
      {42, 11, false},                                                  // 12 next to 8: 4 feet
      {0, 0, false},   {0, 29, false}, {1, 10, false},                  // off the grid: not deeper
      {74, 29, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BesideDropOff(lake, c.column, c.row), c.beside) << c.column << "," << c.row;
}

TEST(Stocking, EveryCellHasItsCountAndOneSpotsInRange) {
  StockingRig rig;
  StockLake(rig.g());
  const LakeState& lake = rig.state().lake;
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r)
      for (int k = 0; k < kMaxFishSpots; ++k) {
        const FishSpot& spot = lake.fishSpots[c][r][k];
        if (k > lake.cellFishCount[c][r]) {
          EXPECT_EQ(spot.eagerness, 0);
          continue;
        }
        ASSERT_GE(spot.eagerness, 1);
        ASSERT_LE(spot.eagerness, 10);
        ASSERT_GE(spot.colour, 1);
        ASSERT_LE(spot.colour, 25);
        ASSERT_GE(spot.drawer, 1);
        ASSERT_LE(spot.drawer, 6);
        ASSERT_GE(spot.bait, 1);
        ASSERT_LE(spot.bait, 28);
      }
}

TEST(Stocking, ReseedsFirstSoTheDrawsBeforeDoNotMatter) {
  StockingRig a, b;
  a.platform->setFixedSeed(5);
  b.platform->setFixedSeed(5);
  for (int k = 0; k < 17; ++k) b.g().Random(100);
  StockLake(a.g());
  StockLake(b.g());
  EXPECT_EQ(a.state().lake.cellFishCount, b.state().lake.cellFishCount);
  EXPECT_EQ(0, std::memcmp(&a.state().lake.fishSpots, &b.state().lake.fishSpots,
                           sizeof a.state().lake.fishSpots));
}

FishSpot Spot(int eagerness, int colour, int drawer, int bait) {
  return {uint8_t(eagerness), uint8_t(colour), uint8_t(drawer), uint8_t(bait)};
}

TEST(StrikeRules, EachLevelComparesTheRigWithTheFishsTastes) {
  using enum Skill;
  constexpr auto S = SpotVerdict::Strike, U = SpotVerdict::Unchanged, V = SpotVerdict::Veto;
  struct Case {
    Skill level;
    bool formula;
    FishSpot spot;  // against colour 10, drawer 3, bait 12
    SpotVerdict verdict;
  };
  const Case cases[] = {
      // Novice: the colour within 2 either way, or an eager fish; no veto.
      {Novice, false, Spot(1, 12, 6, 1), S},
      {Novice, false, Spot(1, 8, 6, 1), S},
      {Novice, false, Spot(1, 13, 3, 12), U},  // the bait does not count
      {Novice, false, Spot(9, 20, 6, 1), S},
      {Novice, false, Spot(8, 20, 6, 1), U},
      {Novice, true, Spot(8, 20, 6, 1), U},  // the formula does nothing here
      // Intermediate: colour or bait within 1; a drawer over 2 away vetoes.
      {Intermediate, false, Spot(1, 11, 1, 1), S},
      {Intermediate, false, Spot(1, 12, 5, 1), U},
      {Intermediate, false, Spot(1, 20, 5, 13), S},
      {Intermediate, false, Spot(1, 20, 3, 14), U},
      {Intermediate, false, Spot(10, 10, 6, 12), V},
      {Intermediate, false, Spot(8, 20, 3, 1), U},
      {Intermediate, true, Spot(8, 20, 3, 1), S},  // the formula's threshold of 7
      {Intermediate, true, Spot(7, 20, 3, 1), U},
      // Professional: colour or bait exactly, and only in the fish's drawer.
      {Professional, false, Spot(1, 10, 3, 1), S},
      {Professional, false, Spot(1, 11, 3, 13), U},
      {Professional, false, Spot(1, 20, 3, 12), S},
      {Professional, false, Spot(10, 10, 4, 12), V},  // eagerness does not beat the drawer
      {Professional, false, Spot(9, 20, 3, 1), S},
      {Professional, false, Spot(8, 20, 3, 1), U},
      {Professional, true, Spot(8, 20, 3, 1), S},
      {Professional, true, Spot(7, 20, 3, 1), U},
  };
  for (const Case& c : cases) {
    const StrikeRig rig{c.level, c.formula, 10, 3, 12};
    EXPECT_EQ(JudgeSpot(rig, c.spot), c.verdict)
        << "level " << DigitOf(c.level) << " formula " << c.formula << " eager "
        << int(c.spot.eagerness) << " colour " << int(c.spot.colour) << " drawer "
        << int(c.spot.drawer) << " bait " << int(c.spot.bait);
  }
}

TEST(StrikeRules, SpotsAreTestedInOrderAndALaterVetoClearsAnEarlierStrike) {
  const StrikeRig pro{Skill::Professional, false, 10, 3, 12};
  const FishSpot takes = Spot(1, 10, 3, 1), vetoes = Spot(10, 10, 5, 12), idle = Spot(1, 1, 3, 1);
  auto always = [] { return true; };
  struct Case {
    std::vector<FishSpot> spots;
    std::vector<bool> gates;
    bool strike;
  };
  const Case cases[] = {
      {{takes, vetoes}, {true, true}, false},
      {{vetoes, takes}, {true, true}, true},
      {{takes, idle, idle}, {true, true, true}, true},
      {{takes, vetoes}, {true, false}, true},  // the veto's gate failed: it changes nothing
      {{vetoes, takes}, {true, false}, false},
      {{takes, takes, takes, vetoes}, {true, true, true, true}, false},
  };
  for (const Case& c : cases) {
    size_t next = 0;
    auto gates = [&] { return c.gates[next++]; };
    EXPECT_EQ(StrikeOverSpots(pro, c.spots.data(), int(c.spots.size()) - 1, gates), c.strike);
    EXPECT_EQ(next, c.spots.size());  // every spot gets its gate
  }
  EXPECT_FALSE(StrikeOverSpots(pro, &idle, 0, always));
}

TEST(StrikeRules, PracticePlaysAsProfessionalAndTheFormulaIsTheAnglers) {
  FishingRig rig;
  GameState& s = rig.state();
  s.setup.skill = Skill::Novice;
  s.setup.practice = true;
  rig.rig(Angler::Partner, 2, 4, 7, 9);
  s.angler(Angler::Partner).formulaOn = true;
  const StrikeRig r = StrikeRigOf(s, Angler::Partner);
  EXPECT_EQ(r.level, Skill::Professional);
  EXPECT_TRUE(r.formulaOn);
  EXPECT_EQ(r.colour, 9);
  EXPECT_EQ(r.drawer, 4);
  EXPECT_EQ(r.bait, 7);
  EXPECT_FALSE(StrikeRigOf(s, Angler::Main).formulaOn);
}

// Strikes in 300 tests of a cell whose spot 0 never takes the lure and
// whose spot 1 always does.
int StrikesIn300(Skill skill, int count) {
  FishingRig rig;
  GameState& s = rig.state();
  s.setup.skill = skill;
  rig.rig(Angler::Main, 1, 2, 5, 7);
  const int column = 22, row = 12;
  s.lake.cellFishCount[column][row] = uint8_t(count);
  s.lake.fishSpots[column][row][0] = Spot(1, 20, 6, 20);
  s.lake.fishSpots[column][row][1] = Spot(10, 7, 2, 5);
  rig.angler(Angler::Main).cursor = Point{FishingRig::kCentre.x + 32, FishingRig::kCentre.y + 32};
  int strikes = 0;
  for (int k = 0; k < 300; ++k) {
    StrikeTest(rig.g(), Angler::Main);
    strikes += rig.angler(Angler::Main).strikeFlag;
  }
  return strikes;
}

TEST(StrikeTest, ACellOfOneFishHasTwoSpotsAndEachSpotHasItsGate) {
  using enum Skill;
  EXPECT_EQ(StrikesIn300(Novice, 0), 0);  // only spot 0 is tested
  EXPECT_EQ(StrikesIn300(Professional, 0), 0);
  // One chance in three at novice level, one in four above it.
  EXPECT_NEAR(StrikesIn300(Novice, 1), 100, 25);
  EXPECT_NEAR(StrikesIn300(Intermediate, 1), 75, 22);
  EXPECT_NEAR(StrikesIn300(Professional, 1), 75, 22);
}

TEST(StrikeTest, ClearsTheFlagFirstAndFindsNoFishOffTheMap) {
  FishingRig rig;
  AnglerState& a = rig.angler(Angler::Main);
  a.strikeFlag = true;
  a.cursor = {200, 5};  // over the top bar: row -1
  StrikeTest(rig.g(), Angler::Main);
  EXPECT_FALSE(a.strikeFlag);
  EXPECT_EQ(CellFishCountAtPixel(rig.state(), a.cursor), 0);
}

}  // namespace
}  // namespace tw::testing
