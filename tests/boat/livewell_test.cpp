// Part of Tarnwick, under the MIT licence (see LICENSE).
// The livewell: fish weights, keeping, releasing and culling, the look
// inside with its printout, and the aerator.
#include "boat/livewell.h"

#include <gtest/gtest.h>

#include "tournament/tournament_rig.h"

namespace tw::testing {
namespace {

TEST(FishWeight, AHundredthOfTheLastFishGoesIntoTheFraction) {
  struct Case {
    double previous;
    int pounds, hundredths;
    double weight;
  };
  const Case cases[] = {
      {2.37, 1, 50, 1.5237},     // the last fish weighed 2.37 lb
      {0.0, 1, 50, 1.50},        // after a snapped line or at day start
      {0.0, 0, 0, 0.5},          // never below half a pound
      {0.99, 0, 49, 0.5},        // 0.4999
      {0.0, 0, 50, 0.5},         // exactly half a pound
      {18.61, 17, 99, 18.1761},  // the heaviest draw there is
  };
  for (const Case& c : cases)
    EXPECT_NEAR(NextFishWeight(c.previous, c.pounds, c.hundredths), c.weight, 1e-12)
        << c.previous << " " << c.pounds << " " << c.hundredths;
}

TEST(FishWeight, DrawsStayInsideTheirRangeAndCarryTheLastWeight) {
  TournamentGame t;
  double& weight = t.state().tournament.currentFishWeight;
  int atMostOnePound = 0;
  const int draws = 4000;
  for (int k = 0; k < draws; ++k) {
    const double previous = weight;
    DrawFishWeight(t.g());
    EXPECT_GE(weight, 0.5);
    EXPECT_LT(weight, 18.0 + (99 + previous) / 100);
    atMostOnePound += weight < 2.0;
  }
  // Whole pounds of 0 or 1 in 12 classes of 21, and sometimes in the others.
  EXPECT_GT(atMostOnePound, draws * 12 / 21);
  EXPECT_LT(atMostOnePound, draws * 18 / 21);
}

struct Landing {
  std::array<double, 5> before;
  int countBefore;
  double fish;
  std::array<double, 5> after;
  int countAfter;
  int seconds;
};

class KeepOrReleaseCase : public ::testing::TestWithParam<Landing> {};

TEST_P(KeepOrReleaseCase, KeepsReleasesOrCulls) {
  const Landing& c = GetParam();
  TournamentGame t;
  GameState& s = t.state();
  s.tournament.clockStopped = false;
  s.screen.actorMain = true;
  AnglerState& a = s.angler(Angler::Main);
  a.livewell = c.before;
  a.fishCount = c.countBefore;
  SumLivewell(t.g(), Angler::Main);
  s.tournament.currentFishWeight = c.fish;
  KeepOrRelease(t.g(), Angler::Main);
  SortLivewell(t.g(), Angler::Main);  // as the landing does
  EXPECT_EQ(a.livewell, c.after);
  EXPECT_EQ(a.fishCount, c.countAfter);
  double total = 0;
  for (double w : c.after) total += w;
  EXPECT_DOUBLE_EQ(a.livewellTotal, total);
  EXPECT_EQ(a.secondsUsed, c.seconds);
  EXPECT_EQ(s.angler(Angler::Partner).secondsUsed, 0);
}

INSTANTIATE_TEST_SUITE_P(Livewell, KeepOrReleaseCase,
                         ::testing::Values(
                             // Exactly a pound is legal; a hundredth less goes back (15 seconds).
                             Landing{{0, 0, 0, 0, 0}, 0, 1.0, {0, 0, 0, 0, 1.0}, 1, 20},
                             Landing{{0, 0, 0, 0, 0}, 0, 0.99, {0, 0, 0, 0, 0}, 0, 15},
                             // A new fish takes the first empty place; the sort moves it.
                             Landing{{0, 0, 0, 1.5, 3.25}, 2, 2.0, {0, 0, 1.5, 2.0, 3.25}, 3, 20},
                             // A full well: no heavier than the lightest goes back for nothing,
                             Landing{{1.5, 2, 3, 4, 5}, 5, 1.5, {1.5, 2, 3, 4, 5}, 5, 0},
                             Landing{{1.5, 2, 3, 4, 5}, 5, 1.2, {1.5, 2, 3, 4, 5}, 5, 0},
                             // a heavier one replaces it (25 seconds) and the well is sorted again.
                             Landing{{1.5, 2, 3, 4, 5}, 5, 1.51, {1.51, 2, 3, 4, 5}, 5, 25},
                             Landing{{1.5, 2, 3, 4, 5}, 5, 6.5, {2, 3, 4, 5, 6.5}, 5, 25}));

// The charge for keeping (or culling) can stop for the half-hour warning;
// while the message waits, the livewell already adds up.
TEST(Livewell, AddsUpWhileTheChargeForTheFishWaitsOnTheWarning) {
  const Landing landings[] = {{{0, 0, 0, 1.5, 3.25}, 2, 2.0, {}, 3, 20},
                              {{1.5, 2, 3, 4, 5}, 5, 6.5, {}, 5, 25}};
  for (const Landing& c : landings) {
    TournamentGame t;  // no input: the run stops at the first wait
    GameState& s = t.state();
    s.tournament.clockStopped = false;
    s.screen.actorMain = true;
    AnglerState& a = s.angler(Angler::Main);
    a.livewell = c.before;
    a.fishCount = c.countBefore;
    SumLivewell(t.g(), Angler::Main);
    a.hoursLeft = 0;
    a.minutesLeft = 30;
    a.secondsLeft = 10;
    a.secondsUsed = kDaySeconds - 1810;
    s.tournament.currentFishWeight = c.fish;
    EXPECT_FALSE(t.run([](Game& g) { KeepOrRelease(g, Angler::Main); }));
    double total = 0;
    int kept = 0;
    for (double w : a.livewell) {
      total += w;
      kept += w != 0;
    }
    EXPECT_EQ(kept, c.countAfter);
    EXPECT_DOUBLE_EQ(a.livewellTotal, total) << c.fish;
  }
}

TEST(Livewell, AKeptFishIsChargedToWhoeverTheActorFlagsName) {
  struct Case {
    bool actorMain, actorPartner;
    Angler who;
    int mainSeconds, partnerSeconds;
  };
  const Case cases[] = {
      {true, false, Angler::Main, 20, 0},     {false, true, Angler::Partner, 0, 20},
      {true, true, Angler::Main, 20, 20},   // both flags: both clocks
      {false, false, Angler::Main, 20, 0},  // the keys with mouse and joystick in play
      {false, false, Angler::Partner, 0, 20},
  };
  for (const Case& c : cases) {
    TournamentGame t;
    GameState& s = t.state();
    s.tournament.clockStopped = false;
    s.screen.actorMain = c.actorMain;
    s.screen.actorPartner = c.actorPartner;
    s.tournament.currentFishWeight = 2.5;
    KeepOrRelease(t.g(), c.who);
    EXPECT_EQ(s.angler(Angler::Main).secondsUsed, c.mainSeconds);
    EXPECT_EQ(s.angler(Angler::Partner).secondsUsed, c.partnerSeconds);
    EXPECT_DOUBLE_EQ(s.angler(c.who).livewellTotal, 2.5);
  }
}

TEST(Livewell, SortPutsTheEmptyPlacesFirstAndTheLightestFishNext) {
  TournamentGame t;
  AnglerState& a = t.state().angler(Angler::Main);
  a.livewell = {3.5, 0, 1.25, 0, 2.0};
  SortLivewell(t.g(), Angler::Main);
  EXPECT_EQ(a.livewell, (std::array<double, 5>{0, 0, 1.25, 2.0, 3.5}));
}

// Two fish kept, as the landing leaves them: in the last two places.
void TwoFish(GameState& s, Angler who) {
  AnglerState& a = s.angler(who);
  a.livewell = {0, 0, 0, 1.75, 12.5};
  a.fishCount = 2;
  a.livewellTotal = 14.25;
}

TEST(ShowLivewell, ThePanelNumbersTheFishOneAfterTheOther) {
  TournamentGame t;
  TwoFish(t.state(), Angler::Main);
  t.state().boat.aeratorText = "ON";
  EXPECT_FALSE(t.run([](Game& g) { ShowLivewell(g, Angler::Main); }));  // waits
  const Page& p = t.page();
  ExpectText(p, 20, 15, 15, "MARGE TOLLIVER");
  ExpectText(p, 20, 25, 1, "Your Livewell Contains:");
  ExpectText(p, 20, 35, 1, "2 Fish");
  ExpectText(p, 20, 45, 1, "Live well aerator is ON");
  ExpectText(p, 20, 55, 4, "Fish #1 1.75 lbs.");
  ExpectText(p, 20, 65, 4, "Fish #2 12.50 lbs.");
  ExpectText(p, 20, 105, 1, "Total Weight: 14.25 lbs.");
  ExpectText(p, 20, 120, 1, "Click Mouse Button to resume...");
  ExpectText(p, 20, 130, 1, "Press P to Print...");
  EXPECT_EQ(t.pixel(10, 10), 7);  // the framed panel
  EXPECT_EQ(t.pixel(274, 140), 7);
}

TEST(ShowLivewell, ThePromptFollowsTheDevice) {
  struct Case {
    Angler who;
    bool mainMouse, partnerJoystick;
    const char* prompt;
  };
  const Case cases[] = {
      {Angler::Main, true, false, "Click Mouse Button to resume..."},
      {Angler::Main, false, false, "Press any key to resume..."},
      {Angler::Partner, true, true, "Joystick Button to resume..."},
      {Angler::Partner, true, false, "Press ESC to resume..."},
  };
  for (const Case& c : cases) {
    TournamentGame t;
    SetupState& setup = t.state().setup;
    setup.mainUsesMouse = c.mainMouse;
    setup.mainUsesKeyboard = !c.mainMouse;
    setup.partnerUsesJoystick = c.partnerJoystick;
    setup.partnerUsesKeyboard = !c.partnerJoystick && c.mainMouse;
    t.run([&](Game& g) { ShowLivewell(g, c.who); });
    ExpectText(t.page(), 20, 120, 1, c.prompt);
  }
}

TEST(ShowLivewell, PPrintsTheContentsWithTheirPlacesAndTheScreenComesBack) {
  TournamentGame t("key p\n");
  GameState& s = t.state();
  TwoFish(s, Angler::Partner);
  s.tournament.clockStopped = false;
  const Page before = t.page();
  ASSERT_TRUE(t.run([](Game& g) { ShowLivewell(g, Angler::Partner); }));
  EXPECT_EQ(t.printed(), (std::vector<std::string>{
                             "SID OKAFOR....your Livewell Contains: 2 Fish",
                             "Fish #4 1.75 lbs.",
                             "Fish #5 12.50 lbs.",
                             "Total Weight: 14.25 lbs.",
                             " ",
                             "\f",
                         }));
  EXPECT_EQ(s.angler(Angler::Partner).secondsUsed, 15);
  EXPECT_EQ(s.angler(Angler::Main).secondsUsed, 0);
  EXPECT_EQ(s.screen.lastKey, 0);
  // The panel's rectangle is as it was.
  for (int y = 10; y <= 140; ++y)
    for (int x = 10; x <= 274; ++x) ASSERT_EQ(t.pixel(x, y), before[y][x]) << x << "," << y;
}

TEST(ShowLivewell, AnEmptyWellPrintsItsTotalOnly) {
  TournamentGame t("key P\n");
  ASSERT_TRUE(t.run([](Game& g) { ShowLivewell(g, Angler::Main); }));
  EXPECT_EQ(t.printed(),
            (std::vector<std::string>{"MARGE TOLLIVER....your Livewell Contains: 0 Fish",
                                      "Total Weight: 0.00 lbs.", " ", "\f"}));
}

TEST(ShowLivewell, AnyOtherKeyPrintsNothing) {
  TournamentGame t("key x\n");
  TwoFish(t.state(), Angler::Main);
  ASSERT_TRUE(t.run([](Game& g) { ShowLivewell(g, Angler::Main); }));
  EXPECT_TRUE(t.printed().empty());
}

TEST(Aerator, TogglesForThirtySecondsOfBothClocksAndLightsItsHalf) {
  TournamentGame t;
  GameState& s = t.state();
  s.tournament.clockStopped = false;
  ToggleAerator(t.g());
  EXPECT_TRUE(s.boat.aeratorOn);
  EXPECT_EQ(s.boat.aeratorText, "ON");
  EXPECT_EQ(t.pixel(20, 128), 14);  // "ON" lit
  EXPECT_EQ(t.pixel(70, 128), 7);
  ExpectText(t.page(), 10, 125, 0, " ON    OFF");
  // The clock counts the aerator's seconds from its own charge on.
  EXPECT_EQ(s.tournament.aeratorSeconds, 60);
  ToggleAerator(t.g());
  EXPECT_FALSE(s.boat.aeratorOn);
  EXPECT_EQ(s.boat.aeratorText, "OFF");
  EXPECT_EQ(t.pixel(20, 128), 7);
  EXPECT_EQ(t.pixel(70, 128), 14);  // "OFF" lit
  EXPECT_EQ(s.tournament.aeratorSeconds, 60);
  EXPECT_EQ(s.angler(Angler::Main).secondsUsed, 60);
  EXPECT_EQ(s.angler(Angler::Partner).secondsUsed, 60);
}

TEST(Aerator, AFlatBatteryLeavesItOffAndStillCostsBothAnglers) {
  TournamentGame t;
  GameState& s = t.state();
  s.tournament.clockStopped = false;
  s.boat.batteryCharge = 0;
  ToggleAerator(t.g());
  EXPECT_FALSE(s.boat.aeratorOn);
  EXPECT_EQ(s.boat.aeratorText, "OFF");
  EXPECT_EQ(s.angler(Angler::Main).secondsUsed, 30);
  EXPECT_EQ(s.angler(Angler::Partner).secondsUsed, 30);
}

}  // namespace
}  // namespace tw::testing
