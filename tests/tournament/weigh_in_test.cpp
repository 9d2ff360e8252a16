// Part of Tarnwick, under the MIT licence (see LICENSE).
// The weigh-in: the area around the flag, the question, the dead fish, the
// results panel and its printout, and the status line.
#include "tournament/weigh_in.h"

#include <gtest/gtest.h>

#include <set>

#include "tournament/honor_rolls.h"
#include "tournament/tournament_rig.h"

namespace tw::testing {
namespace {

// Keys that close the results panel and then the standings.
const std::string kCloseBoth = "key Space\nkey Space\n";

// The area is lopsided because one is added to the boat's row before the distance is taken: with
// the flag at row 12 the boat may stand on rows 8 to 14, and on columns 27 to 33 around column 30.
TEST(WeighInArea, SevenBySevenCellsCentredOneRowAboveTheFlag) {
  struct Case {
    int column, row;  // the boat's offset from the flag
    bool near;
  };
  const Case cases[] = {
      {0, 0, true},  {3, 2, true},    {-3, -4, true},  // corners: row + 1 within 3 of the flag
      {4, 0, false}, {-4, 0, false},                   // four columns away
      {0, 3, false}, {0, -5, false},                   // row + 1 four rows away
      {3, 3, false}, {-3, -5, false},
  };
  TournamentGame t;
  GameState& s = t.state();
  for (const Case& c : cases) {
    s.boat.column = s.lake.flagColumn + c.column;
    s.boat.row = s.lake.flagRow + c.row;
    EXPECT_EQ(NearWeighInFlag(s), c.near) << c.column << ", " << c.row;
  }
}

// The game gets an empty script, so the wait for a key after the message ends the run and run
// returns false; the message is then still on the page to be read.
TEST(WeighIn, TooFarFromTheFlagSaysSoAndTheDayGoesOn) {
  TournamentGame t;
  GameState& s = t.state();
  s.boat.column = s.lake.flagColumn + 4;
  s.tournament.weighedIn = true;  // cleared first of all
  EXPECT_FALSE(t.run(WeighIn));   // the message waits
  ExpectText(t.page(), 20, 20, 1, "You are not close enough to the");
  ExpectText(t.page(), 20, 30, 1, "weigh-in area. Try to get your");
  ExpectText(t.page(), 20, 40, 1, "boat closer to the flag.");
  EXPECT_FALSE(s.tournament.weighedIn);
}

// The two games live in blocks of their own because both print to a file named after this test:
// the first must be destroyed, and its file removed, before the second sets itself up.
TEST(WeighIn, OnlyAYesWeighsIn) {
  {
    TournamentGame t("key n\n");
    // A no must end the screen by itself. With no key left in the script, any further panel would
    // wait for one and turn this into false.
    ASSERT_TRUE(t.run(WeighIn));
    EXPECT_FALSE(t.state().tournament.weighedIn);
    EXPECT_EQ(t.state().field.totals, (std::array<double, kFieldSize>{}));  // no standings
  }
  {
    TournamentGame t("key y\n" + kCloseBoth);
    t.state().angler(Angler::Main).livewell = {0, 0, 0, 1.5, 2.25};
    t.state().angler(Angler::Main).fishCount = 2;
    // One second is more than a quarter of the time while no time has been charged, so no penalty
    // comes off and the total is 1.5 + 2.25 = 3.75.
    t.state().tournament.aeratorSeconds = 1;  // the fish stay alive
    ASSERT_TRUE(t.run(WeighIn));
    EXPECT_TRUE(t.state().tournament.weighedIn);
    EXPECT_DOUBLE_EQ(t.state().angler(Angler::Main).tournamentTotal, 3.75);
  }
}

// The count is drawn at random, so the test gathers the different results in a set and asks for
// exactly 0 to 4: a missing value and a 5 both fail. At most one fish fewer than the livewell
// holds can die, which is why a single fish is never lost.
TEST(DeadFish, OneFishNeverDiesFiveWithoutTheAeratorLoseZeroToFour) {
  TournamentGame t;
  AnglerState& a = t.state().angler(Angler::Main);
  a.secondsUsed = 4000;
  std::set<int> seen;
  for (int k = 0; k < 300; ++k) {
    a.fishCount = 1;
    EXPECT_EQ(CountDeadFish(t.g(), Angler::Main), 0);
    a.fishCount = 5;
    seen.insert(CountDeadFish(t.g(), Angler::Main));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  a.fishCount = 0;
  EXPECT_EQ(CountDeadFish(t.g(), Angler::Main), 0);
}

// The limit is strict: of 4000 seconds a quarter is 1000, and at 1000 fish may still die, while
// 1001 spares them all.
TEST(DeadFish, AnAeratorRunningMoreThanAQuarterOfTheTimeKeepsThemAlive) {
  TournamentGame t;
  AnglerState& a = t.state().angler(Angler::Main);
  a.secondsUsed = 4000;
  a.fishCount = 5;
  int died = 0;
  for (int k = 0; k < 100; ++k) {
    t.state().tournament.aeratorSeconds = 1000;  // exactly a quarter: at risk
    died += CountDeadFish(t.g(), Angler::Main);
    t.state().tournament.aeratorSeconds = 1001;
    EXPECT_EQ(CountDeadFish(t.g(), Angler::Main), 0);
  }
  EXPECT_GT(died, 0);
}

// The dead-fish lines of the results panel, read off the screen while the
// panel waits for its key.
bool DeadFishLinesOnScreen(TournamentGame& t) {
  // The dot font draws small letters as capitals, so the text is compared in capitals; 34 is its
  // length in characters.
  return ReadDotText(t.page(), 10, 150, 34, 1) == "YOU LOSE 1 LB. FOR EACH DEAD FISH:";
}

// Two conditions bring up the lines: some time has been charged, and the aerator ran for no more
// than a quarter of it. Of 30 seconds a quarter is 7.5, so 7 shows them and 8 does not; an empty
// livewell does not hide them.
TEST(ResultsPanel, DeadFishLinesOnceTimeIsChargedWithTheAeratorOff) {
  struct Case {
    const char* what;
    bool practice;
    int secondsUsed, aeratorSeconds;
    bool shown;
  } cases[] = {
      {"no time charged yet", false, 0, 0, false},
      {"one move made, livewell empty", false, 30, 0, true},
      {"aerator on a little under a quarter", false, 30, 7, true},
      {"aerator on a quarter or more", false, 30, 8, false},
      {"practice mode charges nothing", true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TournamentGame t;
    GameState& s = t.state();
    s.setup.practice = c.practice;
    s.setup.skill = c.practice ? Skill::Professional : Skill::Novice;
    s.angler(Angler::Main).secondsUsed = c.secondsUsed;
    s.angler(Angler::Partner).secondsUsed = c.secondsUsed;
    s.tournament.aeratorSeconds = c.aeratorSeconds;
    EXPECT_FALSE(t.run(ShowDayResults));
    EXPECT_EQ(DeadFishLinesOnScreen(t), c.shown);
    if (c.shown) {
      EXPECT_EQ(ReadDotText(t.page(), 10, 160, 37, 1), "FISH WEIGHT LESS DEAD FISH PENALTIES:");
      EXPECT_EQ(ReadDotText(t.page(), 270, 160, 4, 1), "0.00");
      EXPECT_EQ(ReadDotText(t.page(), 384, 160, 4, 1), "0.00");
    }
  }
}

TEST(ResultsPanel, EveryRowInItsPlace) {
  TournamentGame t;
  GameState& s = t.state();
  s.tournament.dayNumber = 2;
  s.setup.skill = Skill::Intermediate;
  AnglerState& m = s.angler(Angler::Main);
  AnglerState& p = s.angler(Angler::Partner);
  m.castsMade = 112;
  m.fishLanded = 7;
  m.weightLanded = 14.5;
  // One fish only: a lone fish is never lost, so the penalty row is a certain 0 and needs no seed.
  m.livewell = {0, 0, 0, 0, 4.25};
  m.fishCount = 1;
  m.luresLost = 3;
  // That is 8099 seconds. The odd 59 must be dropped and not rounded up, so the row reads 14 min
  // and not 15.
  m.timeLost = 2 * 3600 + 14 * 60 + 59;
  m.cash = 150;
  m.citations = 2;
  p.castsMade = 9;
  p.weightLanded = 0.0;
  // The panel shows what is missing from 20 gallons: 20 - 17.5 = 2.50.
  s.boat.gasoline = 17.5;
  EXPECT_FALSE(t.run(ShowDayResults));

  const Page& page = t.page();
  EXPECT_EQ(page[0][1], 7);  // the grey panel from (1, 0)
  EXPECT_EQ(page[180][539], 7);
  EXPECT_EQ(page[2][4], 1);  // its frame
  struct Row {
    int x, y, colour;
    std::string text;
  };
  const Row rows[] = {
      {10, 5, 1, "Your Fishing Results For Today:  Day: 2"},
      {10, 15, 4, "Fishing Area: GLASSWATER RESERVOIR  Skill: Intermediate"},
      {10, 25, 1, "FISHERMAN:"},
      {220, 25, 15, "MARGE TOLLIVER"},
      {384, 25, 15, "SID OKAFOR"},
      {10, 40, 1, "Number of Casts Made:"},
      {220, 40, 1, "112"},
      {384, 40, 1, "9"},
      {10, 50, 1, "Number of Fish Landed:"},
      {220, 50, 1, "7"},
      {10, 60, 1, "Weight of Fish Landed:"},
      {220, 60, 1, "14.50 lbs."},
      {384, 60, 1, "0.00 lbs."},
      {10, 70, 1, "Weight of Fish Weighed In:"},
      {220, 70, 1, "4.25 lbs."},
      {10, 80, 1, "Number of Lures Lost:"},
      {220, 80, 1, "3"},
      {10, 90, 1, "Fishing Time Lost:"},
      {220, 90, 1, "2 hrs  14 min"},
      {384, 90, 1, "0 hrs  0 min"},
      {10, 100, 1, "Cash Penalties & expenses:"},
      {220, 100, 1, "$150"},
      {384, 100, 1, "$0"},
      {10, 110, 1, "Citations Received:"},
      {220, 110, 1, "2"},
      {10, 120, 1, "Dead Fish Penalties:"},
      {220, 120, 1, "0"},
      {10, 130, 1, "Gasoline Consumed:"},
      {220, 130, 1, "2.50 Gallons"},
      {10, 165, 4, "P to print, any other key for current standings..."},
  };
  for (const Row& r : rows) ExpectText(page, r.x, r.y, r.colour, r.text);
  // The gasoline has one column only.
  EXPECT_EQ(ReadText(page, 384, 130, 8, 1), "        ");
}

// Day 3 is the last, so its number gives way to FINAL in the heading and in the prompt. Practice
// adds its own mark to the skill, and noPartner must leave the second column blank.
TEST(ResultsPanel, TheFinalDayAndAOnePlayerGame) {
  TournamentGame t;
  GameState& s = t.state();
  s.tournament.dayNumber = 3;
  s.setup.noPartner = true;
  s.setup.practice = true;
  s.setup.skill = Skill::Professional;
  EXPECT_FALSE(t.run(ShowDayResults));
  const Page& page = t.page();
  ExpectText(page, 10, 5, 1, "Your Fishing Results For Today:  Day: FINAL");
  ExpectText(page, 10, 15, 4, "Fishing Area: GLASSWATER RESERVOIR  Skill: PRO (PRACTICE)");
  ExpectText(page, 10, 165, 4, "P to print, any other key for FINAL standings...");
  // The partner's column stays empty.
  for (int y = 25; y < 140; y += 10) EXPECT_EQ(ReadText(page, 384, y, 12, 1), "            ");
  // The names are drawn in colour 15 while the loop above reads colour 1, so the name row needs a
  // second read in its own colour.
  EXPECT_EQ(ReadText(page, 384, 25, 12, 15), "            ");
}

TEST(ResultsPanel, DeadFishComeOffTheDaysWeightAndMayLowerTheTotal) {
  // A livewell lighter than the fish that died in it. Some seeds kill more
  // than the 1.25 lb the two fish weigh.
  bool lowered = false;
  // The losses depend on the seed, so seeds are tried until one lowers the total. The two sums
  // below must hold for each seed tried, whatever the number of dead fish.
  for (uint64_t seed = 1; seed < 40 && !lowered; ++seed) {
    TournamentGame t(kCloseBoth);
    t.g().random.seed(seed);
    GameState& s = t.state();
    AnglerState& m = s.angler(Angler::Main);
    m.livewell = {0.25, 0.25, 0.25, 0.25, 0.25};
    m.fishCount = 5;
    m.secondsUsed = 600;
    m.tournamentTotal = 10.0;
    ASSERT_TRUE(t.run(ShowDayResults));
    EXPECT_DOUBLE_EQ(m.tournamentTotal, 10.0 + 1.25 - m.deadFish);
    EXPECT_DOUBLE_EQ(m.weighedInToday, 1.25 - m.deadFish);
    // From 10 lb, one dead fish gives 10.25, still a gain; two give 9.25, the first result below
    // the old total.
    lowered = m.tournamentTotal < 10.0;
  }
  EXPECT_TRUE(lowered);
}

TEST(ResultsPrintout, TheDaysResultsOnPaper) {
  TournamentGame t("key p\nkey Space\n");  // print, then close the standings
  GameState& s = t.state();
  s.tournament.dayNumber = 2;
  AnglerState& m = s.angler(Angler::Main);
  AnglerState& p = s.angler(Angler::Partner);
  m.castsMade = 40;
  m.fishLanded = 3;
  m.weightLanded = 9.8;
  m.livewell = {0, 0, 0, 1.5, 2.25};
  m.fishCount = 2;
  m.luresLost = 1;
  m.timeLost = 5520;
  m.cash = 35;
  m.citations = 1;
  m.secondsUsed = 900;
  p.secondsUsed = 900;
  p.livewell = {0, 0, 0, 0, 3.1};
  p.fishCount = 1;
  p.fishLanded = 1;
  p.weightLanded = 3.1;
  s.boat.gasoline = 18.75;
  // Printing counts as the answer to the results panel: after P the standings come at once, and
  // the one Space closes them.
  ASSERT_TRUE(t.run(ShowDayResults));
  ASSERT_LE(m.deadFish, 1);
  // Main's loss is drawn at random as 0 or 1, so the expected text is built from the result
  // instead of being fixed.
  const std::string dead = std::to_string(m.deadFish);
  const std::vector<std::string> expected = {
      "Your Fishing Results For Today: DAY 2",
      "Fishing Area: GLASSWATER RESERVOIR  Skill: Novice",
      "",
      "Angler: MARGE TOLLIVER",
      " ",
      "Number of Casts Made: 40",
      "Number of Fish Landed: 3",
      "Weight of Fish Landed: 9.80 lbs.",
      "Weight of Fish Weighed In: 3.75 lbs.",
      "Number of Lures Lost: 1",
      "Fishing Time Lost: 1 hrs  32 min",
      "Cash Penalties & expenses: $35",
      "Citations Received: 1",
      "Dead Fish Penalties: " + dead,
      "You lose 1 lb. for each dead fish:",
      "Fish weight less Dead Fish Penalties: " + Fixed(3.75 - m.deadFish, 2, 2),
      "",
      "Angler: SID OKAFOR",
      " ",
      "Number of Casts Made: 0",
      "Number of Fish Landed: 1",
      "Weight of Fish Landed: 3.10 lbs.",
      "Weight of Fish Weighed In: 3.10 lbs.",
      "Number of Lures Lost: 0",
      "Fishing Time Lost: 0 hrs  0 min",
      "Cash Penalties & expenses: $0",
      "Citations Received: 0",
      "Dead Fish Penalties: 0",
      "You lose 1 lb. for each dead fish:",
      "Fish weight less Dead Fish Penalties: 3.10",
      "",
      "",
      "Gasoline Consumed: 1.25 Gallons",
      "\f",
  };
  EXPECT_EQ(t.printed(), expected);
}

// P fails to print, x closes the message, and then the script is used up while the results panel
// waits again. A failed print must not count as the answer that leads on to the standings.
TEST(ResultsPrintout, APrinterThatIsNotReadyLeavesTheResultsWaiting) {
  TournamentGame t("key P\nkey x\n");
  t.platform->printer.setDestination(::testing::TempDir() + "no-such-dir/lpt1.txt");
  EXPECT_FALSE(t.run(ShowDayResults));  // waits for another key
  // The key is cleared, so neither P nor the x that closed the message is left over as an answer
  // to the panel.
  EXPECT_EQ(t.state().screen.lastKey, 0);
  // The message has gone and the panel is whole again beneath it.
  ExpectText(t.page(), 10, 5, 1, "Your Fishing Results For Today:  Day: 1");
  ExpectText(t.page(), 10, 165, 4, "P to print, any other key for current standings...");
}

TEST(ResultsPrintout, TheNotReadyMessage) {
  TournamentGame t("key P\n");
  t.platform->printer.setDestination(::testing::TempDir() + "no-such-dir/lpt1.txt");
  EXPECT_FALSE(t.run(ShowDayResults));  // the message waits for its key
  ExpectText(t.page(), 20, 20, 1, "The Printer is not ready.....");
  ExpectText(t.page(), 20, 30, 1, "Be sure printer has paper loaded and");
  ExpectText(t.page(), 20, 40, 1, "is \"on line\"....press any key");
}

}  // namespace
}  // namespace tw::testing
