// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "core/game_state.h"

namespace tw {

namespace {

// Puts groups of the game's state back to known values, each group by its own lifetime: program
// run, tournament, day or penalty account. The groups overlap, so a day reset also rewrites some
// of the run's start values. What a function leaves out carries over, such as the rods' rigs and
// the tournament totals across a day reset.
void SetAnglerStartValues(AnglerState& a) {
  for (auto& rig : a.rods) rig = RodRigState{};
  for (auto& text : a.rodBaitText) text = "No Bait";
  a.drawer = 1;
  a.baitNumber = 0;
  a.colourNumber = 1;
  a.hoursLeft = 6;
  a.minutesLeft = 0;
  a.secondsLeft = 0;
  a.timeLost = 0;
  a.timeLostHours = 0;
  a.timeLostMinutes = 0;
  a.cash = 0;
  a.citations = 0;
  a.tournamentTotal = 0.0;
  a.deadFish = 0;
  a.formulaOn = false;
  a.formulaCastsLeft = 0;
}

void ResetAnglerDay(AnglerState& a) {
  // Refused in fishing/casting.cpp compares this exact text to turn down a cast, so the two must
  // change together.
  a.rodLine = "No Rod Selected";
  a.rodInHand = kNoRod;
  a.drawer = 1;
  a.baitNumber = 1;
  a.colourName = "Black";
  a.jacketOn = false;
  a.livewell = {};
  a.fishCount = 0;
  a.livewellTotal = 0.0;
  a.fishLanded = 0;
  a.weightLanded = 0.0;
  a.castsMade = 0;
  a.luresLost = 0;
  a.bigFishToday = false;
  a.bigFishWeight = 0.0;
  a.weighedInToday = 0.0;
  a.formulaOn = false;
  a.formulaCastsLeft = 0;
  a.castForbidden = false;
  // 6 hours are 21600 seconds, the same day length as kDaySeconds, so keep them in step.
  a.hoursLeft = 6;
  a.minutesLeft = 0;
  a.secondsLeft = 0;
  a.secondsUsed = 0;
}

}  // namespace

void SetInitialSetupValues(GameState& s) {
  s.tournament.clockStopped = true;
  s.tournament.dayOver = false;
  s.setup.practice = false;
  s.setup.skill = Skill::Novice;
  s.setup.mainDevice = MainDevice::Mouse;
  s.setup.partnerDevice = PartnerDevice::Keyboard;
}

void SetStartValues(GameState& s) {
  for (auto& line : s.screen.messageLines) line = "";
  s.screen.noteText = "";
  s.screen.noteLine2 = "";
  s.screen.noteLine3 = "";
  for (auto& a : s.anglers) SetAnglerStartValues(a);
  s.boat.gasoline = kFullGasoline;
  s.boat.batteryCharge = kFullBattery;
  s.boat.batteryPercent = 100.0;
  s.field.totals = {};
  s.tournament.dayNumber = 1;
}

void ResetPenaltyAccounts(GameState& s) {
  for (AnglerState& a : s.anglers) {
    a.timeLost = 0;
    a.timeLostHours = 0;
    a.timeLostMinutes = 0;
    a.cash = 0;
    a.citations = 0;
  }
}

void ResetDayState(GameState& s) {
  // The day begins with the clock stopped; CastCommand clears this flag once a cast is accepted.
  s.tournament.clockStopped = true;
  for (auto& a : s.anglers) ResetAnglerDay(a);
  ResetPenaltyAccounts(s);

  TournamentState& t = s.tournament;
  t.dayOver = false;
  t.weighedIn = false;
  t.warningGiven = false;
  t.bigFishHooked = false;
  t.bigFishDrawn = false;
  t.pendingCharge = 0;
  t.aeratorSeconds = 0;

  // Column and row are not reset, so the boat stays where it was.
  BoatState& b = s.boat;
  b.heading = Heading::North;
  b.lastMoveKey = 0;
  b.hungUp = false;
  b.stuckCount = 0;
  b.castsSinceMove = 0;
  b.outboardRunning = false;
  b.trollingMotorDown = false;
  b.paddleInUse = false;
  b.propIntact = true;
  b.gasoline = kFullGasoline;
  b.gasPerMove = 0.0;
  b.batteryCharge = kFullBattery;
  // 10000 / 100 gives 100.0 percent; a different kFullBattery would need another divisor.
  b.batteryPercent = kFullBattery / 100.0;
  b.batteryDrain = 0.0;
  b.rotationMarker = false;
  b.anchorText = "Up";
  b.anchorLost = false;
  b.aeratorOn = false;
  b.aeratorText = "OFF";
  b.lcdOn = true;
  b.lcdScale = 5;

  s.screen.lastKey = 0;
  s.screen.joystick.buttonsNow = 0;
  s.screen.joystick.buttonsBefore = 0;
}

void ClearTournamentTotals(GameState& s) {
  for (auto& a : s.anglers) a.tournamentTotal = 0.0;
  // Covers all 31 entries, so the players' own slots, 29 and 30, are emptied too.
  s.field.totals = {};
}

}  // namespace tw
