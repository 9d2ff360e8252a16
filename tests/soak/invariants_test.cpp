// Part of Tarnwick, under the MIT licence (see LICENSE).
// The soak driver's invariants: each one catches the fault it is there for,
// and the game's own fresh starts (a new day, a time-out, a new tournament,
// a change of lake) pass.
#include "soak/invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tw::soak {
namespace {

// The middle of day 2: both anglers have fished a while, the main player
// keeps two fish, the field has weighed in once.
GameState DayUnderWay() {
  GameState s;
  s.tournament.dayNumber = 2;
  s.tournament.clockStopped = false;
  for (AnglerState& a : s.anglers) {
    a.hoursLeft = 3;
    a.minutesLeft = 10;
    a.secondsUsed = 10200;
    a.castsMade = 40;
    a.fishLanded = 3;
    a.weightLanded = 7.5;
    a.tournamentTotal = 8.25;
  }
  AnglerState& main = s.angler(Angler::Main);
  main.livewell = {0, 0, 0, 2.0, 3.0};
  main.fishCount = 2;
  main.livewellTotal = 5.0;
  s.boat.column = 30;
  s.boat.row = 12;
  s.boat.gasoline = 15.5;
  s.boat.batteryCharge = 8000;
  s.boat.batteryPercent = 80;
  s.screen.viewColumn = 20;
  s.screen.viewRow = 5;
  for (int i = 0; i < kFieldSize; ++i) s.field.totals[i] = 0.5 * i;
  return s;
}

// What the day's start leaves: the clock stopped, six hours, a full tank.
GameState FreshDay(int day) {
  GameState s = DayUnderWay();
  s.tournament.dayNumber = day;
  s.tournament.clockStopped = true;
  for (AnglerState& a : s.anglers) {
    a.hoursLeft = 6;
    a.minutesLeft = 0;
    a.secondsLeft = 0;
    a.secondsUsed = 0;
    a.castsMade = a.fishLanded = a.fishCount = 0;
    a.weightLanded = a.livewellTotal = 0;
    a.livewell = {};
  }
  s.boat.gasoline = kFullGasoline;
  s.boat.batteryCharge = 9998;
  s.boat.batteryPercent = 99.98;
  return s;
}

struct Case {
  const char* broken;  // part of the violation's wording; empty when all holds
  std::function<void(GameState&)> change;
};

void ExpectOutcome(const std::optional<Violation>& v, const Case& c) {
  if (*c.broken == 0) {
    EXPECT_FALSE(v.has_value()) << v->invariant << ": " << v->values;
    return;
  }
  ASSERT_TRUE(v.has_value()) << c.broken;
  EXPECT_NE(v->invariant.find(c.broken), std::string::npos) << v->invariant;
}

TEST(SoakInvariants, EachStateInvariantCatchesItsFault) {
  const Case cases[] = {
      {"", [](GameState&) {}},
      {"fish count differs", [](GameState& s) { s.anglers[0].fishCount = 3; }},
      {"livewell total differs", [](GameState& s) { s.anglers[0].livewellTotal = 4.0; }},
      {"more than five fish", [](GameState& s) { s.anglers[1].fishCount = 6; }},
      {"negative weight",
       [](GameState& s) {
         s.anglers[0].livewell[3] = -2.0;
         s.anglers[0].livewellTotal = 1.0;
       }},
      {"more than was landed", [](GameState& s) { s.anglers[0].fishLanded = 1; }},
      {"cash is negative", [](GameState& s) { s.anglers[1].cash = -50; }},
      {"left the map", [](GameState& s) { s.boat.column = kMapColumns; }},
      {"beyond the lake", [](GameState& s) { s.screen.viewRow = 11; }},
      {"battery reading", [](GameState& s) { s.boat.batteryPercent = 70; }},
      {"field total is negative", [](GameState& s) { s.field.totals[4] = -1; }},
  };
  for (const Case& c : cases) {
    GameState s = DayUnderWay();
    c.change(s);
    ExpectOutcome(CheckState(s), c);
  }
}

// A second look after the change, the first being the day under way.
TEST(SoakInvariants, WithinADayAndATournamentTheFiguresRunOneWay) {
  const Case cases[] = {
      {"", [](GameState& s) { s.anglers[0].minutesLeft = 9; }},
      {"clock gained time", [](GameState& s) { s.anglers[1].secondsLeft = 1; }},
      {"gasoline grew", [](GameState& s) { s.boat.gasoline = 16; }},
      {"battery charged up",
       [](GameState& s) {
         s.boat.batteryCharge = 8100;
         s.boat.batteryPercent = 81;
       }},
      {"tournament total shrank", [](GameState& s) { s.anglers[0].tournamentTotal = 8; }},
      // The standings reorder the field; only the totals in order of weight count.
      {"", [](GameState& s) { std::swap(s.field.totals[0], s.field.totals[30]); }},
      {"field totals shrank", [](GameState& s) { s.field.totals[30] = 14.9; }},
      // A clock driven below zero reads 0:00, as the time-out shows it.
      {"",
       [](GameState& s) {
         s.anglers[0].hoursLeft = -1;
         s.anglers[0].minutesLeft = 59;
       }},
      // Fresh figures under the same day number, without a time-out: a reset
      // in the middle of the day.
      {"clock gained time", [](GameState& s) { s = FreshDay(2); }},
  };
  for (const Case& c : cases) {
    InvariantWatch watch;
    ASSERT_FALSE(watch.look(DayUnderWay()).has_value());
    GameState s = DayUnderWay();
    c.change(s);
    ExpectOutcome(watch.look(s), c);
  }
}

TEST(SoakInvariants, NewDaysAndTournamentsStartTheFiguresAfresh) {
  struct Start {
    int dayBefore;
    std::function<GameState()> after;
    bool newGame = false;
  };
  const Start starts[] = {
      {2, [] { return FreshDay(3); }},  // after the weigh-in
      {2,
       [] {  // the time-out ends the day under the same number; the rest of
             // the command (a refused move) burns from the refilled tank
         GameState s = FreshDay(2);
         s.tournament.dayOver = true;
         s.boat.gasoline = kFullGasoline - 0.005;
         return s;
       }},
      {3,
       [] {  // fishing again after the last day
         GameState s = FreshDay(1);
         s.field.totals = {};
         for (AnglerState& a : s.anglers) a.tournamentTotal = 0;
         return s;
       }},
      {1,
       [] {  // a change of lake: anything the saved game can hold
         GameState s = DayUnderWay();
         s.anglers[0].hoursLeft = 5;
         s.field.totals = {};
         return s;
       },
       true},
  };
  for (const Start& start : starts) {
    InvariantWatch watch;
    GameState before = DayUnderWay();
    before.tournament.dayNumber = start.dayBefore;
    ASSERT_FALSE(watch.look(before).has_value());
    watch.allowNewGame(start.newGame);
    const auto v = watch.look(start.after());
    EXPECT_FALSE(v.has_value()) << start.dayBefore << ": " << v->invariant << ": " << v->values;
  }
  // A field emptied in the middle of a tournament is a fault all the same.
  InvariantWatch watch;
  ASSERT_FALSE(watch.look(DayUnderWay()).has_value());
  GameState emptied = FreshDay(3);
  emptied.field.totals = {};
  ASSERT_TRUE(watch.look(emptied).has_value());
}

}  // namespace
}  // namespace tw::soak
