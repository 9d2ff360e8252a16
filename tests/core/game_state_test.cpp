// Part of Tarnwick, under the MIT licence (see LICENSE).
// Start values and the day reset.
#include "core/game_state.h"

#include <gtest/gtest.h>

#include "core/random.h"

namespace tw {
namespace {

TEST(DayReset, StartsEveryDayFreshButKeepsWhatRunsOn) {
  GameState s;
  SetStartValues(s);
  AnglerState& a = s.angler(Angler::Partner);
  a.formulaOn = true;
  a.formulaCastsLeft = 3;
  a.colourNumber = 4;
  a.colourName = "Chartreuse";
  a.cash = 120;
  a.citations = 2;
  a.timeLost = 600;
  a.tournamentTotal = 11.5;
  a.secondsUsed = 20000;
  a.hoursLeft = 0;
  s.boat.gasoline = 3.5;
  s.boat.batteryCharge = 1200;
  s.boat.anchorText = "Down";
  s.boat.driftAllowed = false;
  s.boat.outboardSpeed = 4;
  s.tournament.clockStopped = false;

  ResetDayState(s);

  EXPECT_TRUE(s.tournament.clockStopped);
  EXPECT_FALSE(a.formulaOn);
  EXPECT_EQ(a.formulaCastsLeft, 0);
  EXPECT_EQ(a.colourNumber, 4);      // the colour number survives
  EXPECT_EQ(a.colourName, "Black");  // while its name goes back
  EXPECT_EQ(a.cash, 0);              // the day's accounts start anew
  EXPECT_EQ(a.citations, 0);
  EXPECT_EQ(a.timeLost, 0);
  EXPECT_EQ(a.tournamentTotal, 11.5);
  EXPECT_EQ(a.secondsUsed, 0);
  EXPECT_EQ(a.hoursLeft, 6);
  EXPECT_EQ(a.rodLine, "No Rod Selected");
  EXPECT_EQ(a.rodInHand, kNoRod);
  EXPECT_EQ(s.boat.gasoline, 20.0);
  EXPECT_EQ(s.boat.batteryCharge, 10000.0);
  EXPECT_EQ(s.boat.anchorText, "Up");
  EXPECT_FALSE(s.boat.driftAllowed);  // not tied to the anchor's reset
  EXPECT_EQ(s.boat.outboardSpeed, 4);
}

TEST(BoundedText, CutsAtItsCapacity) {
  Text<5> t = "Chartreuse";
  EXPECT_EQ(t, "Chart");
  t = "Up";
  EXPECT_EQ(t.size(), 2u);
}

TEST(RandomGenerator, ASeedReplaysAndDrawsStayInRange) {
  RandomGenerator a, b;
  a.seed(99);
  b.seed(99);
  for (int i = 0; i < 1000; ++i) {
    int n = a.below(21);
    EXPECT_EQ(n, b.below(21));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 21);
  }
  // Every value of a small range comes up.
  int seen[6] = {};
  for (int i = 0; i < 600; ++i) ++seen[a.below(6)];
  for (int count : seen) EXPECT_GT(count, 50);
  EXPECT_EQ(a.below(1), 0);
}

}  // namespace
}  // namespace tw
