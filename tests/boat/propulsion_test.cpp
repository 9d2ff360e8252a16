// Part of Tarnwick, under the MIT licence (see LICENSE).
// Propulsion, fuel and battery: what each step uses, the three toggles and
// their messages, the speeds, the battery running flat, the weeds and the
// water inlet.
#include "boat/propulsion.h"

#include <gtest/gtest.h>

#include "boat/boat_rig.h"
#include "boat/movement.h"
#include "platform/keycodes.h"
#include "test_helpers.h"
#include "ui/tune_player.h"

namespace tw::testing {
namespace {

// Expected when the lowering is refused by hand, and also when the battery dies with the motor
// already up, where it comes before the message of the device that drained it.
const MessageText kNoBatteryToLower = {"Since you have no battery power left, it",
                                       "is useless to lower the trolling motor."};

// A seed whose first draw of Random(n) is `value`.
uint64_t SeedDrawing(int n, int value) {
  // This fixes the first draw alone, so the code under test must make no other draw before the one
  // the test is about.
  return SeedWhere([=](RandomGenerator& r) { return r.below(n) == value; });
}

// Light grey or yellow: how a panel row shows whether it is in use.
constexpr int kGrey = 7, kYellow = 14;
// Reads one pixel inside the cell of a speed from 1 to 5, so speed 3 is read at x 48. A speed
// outside that range would index past the array.
int SpeedCell(BoatRig& rig, int speed) {
  constexpr int kCellX[] = {16, 32, 48, 64, 80};
  return rig.pixel(kCellX[speed - 1], 44);
}
// These read the drawn panel, not the flags in BoatState, so a toggle that changed its flag
// without redrawing its row would fail.
int TrollRow(BoatRig& rig) { return rig.pixel(8, 54); }
int PaddleRow(BoatRig& rig) { return rig.pixel(8, 64); }

// Each case sets the switches directly, lets one step pass and measures what has left the full
// tank and the full battery.
TEST(ConsumeStep, UsesWhatIsSwitchedOnForOneStep) {
  struct Case {
    const char* what;
    int speed;  // 0: the outboard is off
    bool trolling, paddle, anchorDown, lcd, aerator, rotation, practice;
    // What the step should take. A hundred battery units are one percent of the charge.
    double gallons, units;
  };
  // The anchor acts differently on the two supplies: it doubles the fuel, 0.04 to 0.08 gallons,
  // but adds a flat 2 units to the trolling motor's drain, 40 to 42 for a move and 10 to 12 for a
  // turn. Drains of devices in use together add up, as in 40 + 2 + 3 = 45. Practice uses nothing,
  // whatever is switched on.
  const Case cases[] = {
      {"speed 1", 1, false, false, false, false, false, false, false, 0.005, 0},
      {"speed 2", 2, false, false, false, false, false, false, false, 0.01, 0},
      {"speed 3", 3, false, false, false, false, false, false, false, 0.02, 0},
      {"speed 4", 4, false, false, false, false, false, false, false, 0.04, 0},
      {"speed 5", 5, false, false, false, false, false, false, false, 0.06, 0},
      {"speed 4, anchor down", 4, false, false, true, false, false, false, false, 0.08, 0},
      {"trolling motor move", 0, true, false, false, false, false, false, false, 0, 40},
      {"trolling motor move, anchor down", 0, true, false, true, false, false, false, false, 0, 42},
      {"trolling motor turn", 0, true, false, false, false, false, true, false, 0, 10},
      {"trolling motor turn, anchor down", 0, true, false, true, false, false, true, false, 0, 12},
      {"depth finder", 0, false, true, false, true, false, false, false, 0, 2},
      {"aerator", 0, false, true, false, false, true, false, false, 0, 3},
      {"paddle, depth finder, aerator", 0, false, true, false, true, true, false, false, 0, 5},
      {"trolling motor, depth finder, aerator", 0, true, false, false, true, true, false, false, 0,
       45},
      {"practice", 4, true, false, true, true, true, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoatRig rig;
    BoatState& b = rig.boat();
    b.outboardRunning = c.speed > 0;
    // Zero is the table's own sign for a stopped outboard and no real speed, so the boat gets the
    // lowest speed instead.
    b.outboardSpeed = c.speed > 0 ? c.speed : 1;
    b.trollingMotorDown = c.trolling;
    b.paddleInUse = c.paddle;
    b.anchorText = c.anchorDown ? "Down" : "Up";
    b.lcdOn = c.lcd;
    b.aeratorOn = c.aerator;
    b.rotationMarker = c.rotation;
    rig.state().setup.practice = c.practice;
    // Must follow the settings above, because the fuel for the step depends on the speed;
    // ConsumeStep then does the using.
    SetGasPerMove(rig.g());
    ConsumeStep(rig.g());
    EXPECT_NEAR(kFullGasoline - b.gasoline, c.gallons, 1e-9);
    EXPECT_NEAR(kFullBattery - b.batteryCharge, c.units, 1e-9);
    EXPECT_NEAR(b.batteryPercent, b.batteryCharge / 100, 1e-9);
    // The drain is gathered for one step and must be back at zero afterwards, or the next step
    // would pay for it again.
    EXPECT_EQ(b.batteryDrain, 0.0);
    if (c.trolling) {
      // The marker makes a step count as a turn. The step clears it, so that the move after a turn
      // is charged 40 units again and not 10.
      EXPECT_FALSE(b.rotationMarker);
    }
  }
}

// The doubled fuel figure is carried into a refused move and doubled once more, so being stuck
// with the anchor down costs more than moving.
TEST(ConsumeStep, TheAnchorDoublesTheFuelAgainOnARefusedMove) {
  BoatRig rig;
  BoatState& b = rig.boat();
  b.outboardRunning = true;
  b.outboardSpeed = 4;
  b.anchorText = "Down";
  // MoveBoat sets the fuel figure and takes the step itself, so the test calls neither. Speed 4
  // uses 0.04 gallons, doubled to 0.08.
  MoveBoat(rig.g(), 'D');
  EXPECT_NEAR(kFullGasoline - b.gasoline, 0.08, 1e-9);
  b.hungUp = true;         // as after an incident in the new cell
  MoveBoat(rig.g(), 'W');  // refused: stuck
  // The refused move takes 0.16, twice the 0.08 before it, which makes 0.24 gallons in total.
  EXPECT_NEAR(kFullGasoline - b.gasoline, 0.08 + 0.16, 1e-9);
  // One message for both moves together: the accepted move is silent and the refusal speaks once.
  EXPECT_EQ(rig.takeMessages().size(), 1u);
}

// A quarter of the 40 units of a move is 10. The anchor's 2 units are added after the quartering,
// giving 12 and not a quarter of 42.
TEST(Rotation, OnTheTrollingMotorDrainsAQuarterOfAMove) {
  for (bool anchorDown : {false, true}) {
    BoatRig rig;
    rig.boat().trollingMotorDown = true;
    rig.boat().anchorText = anchorDown ? "Down" : "Up";
    // RotateBoat takes its direction from the last key and has no argument for it, so the key must
    // be set first.
    rig.state().screen.lastKey = scan::kCtrlRight;
    RotateBoat(rig.g());
    EXPECT_NEAR(kFullBattery - rig.boat().batteryCharge, anchorDown ? 12 : 10, 1e-9);
    // From a full charge of 10000 units, 12 units leave 9988, which is 99.88 percent.
    EXPECT_NEAR(rig.boat().batteryPercent, anchorDown ? 99.88 : 99.9, 1e-9);
  }
}

// Whichever device takes the last of the charge, the same switches end up off; what differs is the
// messages, which name the cause.
TEST(BatteryShutdown, AFlatBatterySwitchesEverythingElectricalOff) {
  const MessageText kTrollingDead = {
      "Your battery is dead! The Trolling Motor,", "LCD recorder, and Live Well are not",
      "operational. Maybe you have enough", "gas to use the outboard."};
  const MessageText kLcdDead = {"You have entirely drained your battery.",
                                "All of your electrical equipment is dead."};
  const MessageText kAeratorDead = {"Your battery is dead! All electrical",
                                    "equipment is now useless."};
  struct Case {
    const char* what;
    bool outboard, trolling, paddle, lcd, aerator;
    // Chosen to be less than the step's drain, so that the charge crosses zero within one step: 30
    // against 40, 1 against 2, and 2 against 3.
    double charge;
    std::vector<MessageText> messages;
  };
  const Case cases[] = {
      // The motor comes up and says so only once.
      {"trolling motor", false, true, false, false, false, 30, {kTrollingDead}},
      // The outboard stops, and there is no motor down to raise.
      {"depth finder under the outboard",
       true,
       false,
       false,
       true,
       false,
       1,
       {kNoBatteryToLower, kLcdDead}},
      {"aerator while paddling",
       false,
       false,
       true,
       false,
       true,
       2,
       {kNoBatteryToLower, kAeratorDead}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoatRig rig;
    BoatState& b = rig.boat();
    b.outboardRunning = c.outboard;
    b.trollingMotorDown = c.trolling;
    b.paddleInUse = c.paddle;
    b.lcdOn = c.lcd;
    b.aeratorOn = c.aerator;
    b.batteryCharge = c.charge;
    SetGasPerMove(rig.g());
    ConsumeStep(rig.g());
    // Compares the whole list, so the order of the messages and the absence of further ones are
    // checked as well.
    EXPECT_EQ(rig.takeMessages(), c.messages);
    EXPECT_FALSE(b.outboardRunning);
    EXPECT_FALSE(b.trollingMotorDown);
    // The paddle is put away too, though it needs no power.
    EXPECT_FALSE(b.paddleInUse);
    EXPECT_FALSE(b.lcdOn);
    EXPECT_FALSE(b.aeratorOn);
    // The charge may end below zero, as 30 less 40 does, so code that asks for a flat battery has
    // to accept negative values.
    EXPECT_LE(b.batteryCharge, 0);
  }
}

TEST(Gasoline, RunningOutStopsTheOutboardAndLeavesTheTrollingMotor) {
  BoatRig rig;
  BoatState& b = rig.boat();
  b.outboardRunning = true;
  // Less than the 0.005 gallons of a step at speed 1, so this one step empties the tank.
  b.gasoline = 0.003;
  // The outboard was switched on by setting its flag, which draws nothing. The row has to be lit
  // here for the grey reading later to show a change.
  DrawSpeedRow(rig.g());
  ASSERT_EQ(SpeedCell(rig, 1), kYellow);
  SetGasPerMove(rig.g());
  ConsumeStep(rig.g());
  EXPECT_EQ(rig.takeMessages(),
            std::vector<MessageText>({{"You have used up all of your gasoline!",
                                       "Since your outboard will no longer run,",
                                       "you may be able to use the trolling motor."}}));
  EXPECT_FALSE(b.outboardRunning);
  EXPECT_EQ(SpeedCell(rig, 1), kGrey);
  ToggleTrollingMotor(rig.g());
  EXPECT_TRUE(b.trollingMotorDown);
  // The empty tank refuses a start, and the pull still costs the main player.
  ToggleOutboard(rig.g());
  EXPECT_EQ(rig.takeMessages(),
            std::vector<MessageText>({{"The motor refuses to start. You check",
                                       "the gas tank and find that it is empty."}}));
  EXPECT_FALSE(b.outboardRunning);
  // Trying the outboard raises the trolling motor even though the start fails.
  EXPECT_FALSE(b.trollingMotorDown);
  // Lowering the trolling motor took 30 seconds from both anglers, and the failed start 60 from
  // the main player alone. The raising that came with it is not charged.
  EXPECT_EQ(rig.main().secondsUsed, 30 + 60);
  EXPECT_EQ(rig.partner().secondsUsed, 30);
}

// Speed 3 and a lowered trolling motor are set beforehand, so that the reset to speed 1 and the
// raising can be seen.
TEST(Outboard, StartsAtSpeedOneAndChargesTheMainPlayerAMinute) {
  BoatRig rig;
  BoatState& b = rig.boat();
  b.outboardSpeed = 3;
  b.trollingMotorDown = true;
  ToggleOutboard(rig.g());
  EXPECT_TRUE(b.outboardRunning);
  EXPECT_EQ(b.outboardSpeed, 1);
  EXPECT_FALSE(b.trollingMotorDown);
  EXPECT_EQ(SpeedCell(rig, 1), kYellow);
  EXPECT_EQ(SpeedCell(rig, 2), kGrey);
  EXPECT_EQ(TrollRow(rig), kGrey);
  EXPECT_EQ(rig.main().secondsUsed, 60);
  // The partner pays nothing, which also shows that the trolling motor came up without its usual
  // half minute for both.
  EXPECT_EQ(rig.partner().secondsUsed, 0);
  ToggleOutboard(rig.g());  // and stops it again
  EXPECT_FALSE(b.outboardRunning);
  EXPECT_EQ(SpeedCell(rig, 1), kGrey);
  // Stopping costs the main player the same minute as starting, 60 + 60.
  EXPECT_EQ(rig.main().secondsUsed, 120);
  EXPECT_TRUE(rig.takeMessages().empty());
}

// Unlike the empty tank, which still costs a minute, the broken prop is noticed before any time is
// charged.
TEST(Outboard, ABrokenPropRefusesAndCostsNothing) {
  BoatRig rig;
  rig.boat().propIntact = false;
  rig.boat().paddleInUse = true;
  ToggleOutboard(rig.g());
  EXPECT_EQ(rig.takeMessages(), std::vector<MessageText>(
                                    {{"It makes no sense to start the outboard",
                                      "motor. You broke your prop on the rocks", "...remember?"}}));
  EXPECT_FALSE(rig.boat().outboardRunning);
  EXPECT_FALSE(rig.boat().paddleInUse);  // put away before the refusal
  EXPECT_EQ(rig.main().secondsUsed, 0);
}

TEST(TrollingMotor, LowersAndRaisesForHalfAMinuteEach) {
  BoatRig rig;
  BoatState& b = rig.boat();
  b.outboardRunning = true;
  ToggleTrollingMotor(rig.g());
  EXPECT_TRUE(b.trollingMotorDown);
  EXPECT_FALSE(b.outboardRunning);
  EXPECT_EQ(TrollRow(rig), kYellow);
  // Stands for a drain not yet taken from the battery; raising the motor must drop it.
  b.batteryDrain = 40;
  ToggleTrollingMotor(rig.g());
  EXPECT_FALSE(b.trollingMotorDown);
  EXPECT_EQ(b.batteryDrain, 0.0);
  EXPECT_EQ(TrollRow(rig), kGrey);
  // Two toggles of 30 seconds each, charged to both anglers alike. Stopping the outboard on the
  // way adds nothing.
  EXPECT_EQ(rig.main().secondsUsed, 60);
  EXPECT_EQ(rig.partner().secondsUsed, 60);
  // With a flat battery it stays up, at no cost.
  b.batteryCharge = 0;
  ToggleTrollingMotor(rig.g());
  EXPECT_FALSE(b.trollingMotorDown);
  EXPECT_EQ(rig.takeMessages(), std::vector<MessageText>{kNoBatteryToLower});
  EXPECT_EQ(rig.main().secondsUsed, 60);
}

// The four cases are the combinations of fuel left or gone and battery left or gone. Zero and
// values below it both count as gone, as -3 and -0.01 show.
TEST(Paddle, TheReasonGivenFollowsTheFuelAndBatteryLeft) {
  struct Case {
    double gasoline, battery;
    MessageText lines;
  };
  const Case cases[] = {
      {0,
       0,
       {"In desperation, you go to the gear locker", "and grab the paddle. It seems to be your",
        "only hope. Better head for the weigh in area!"}},
      {5,
       -3,
       {"In an effort to conserve the gasoline", "remaining, you decide to use the paddle",
        "to move your boat."}},
      {-0.01,
       800,
       {"Since you are out of gas and only have", "battery power remaining, you decide to",
        "use the emergency paddle to move the boat", "saving the battery for later use."}},
      {5,
       800,
       {"To minimize noise and to conserve both gas", "and battery power you have chosen to use",
        "the paddle to move your boat. Obviously,", "you will use more time paddling."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    BoatRig rig;
    rig.boat().gasoline = c.gasoline;
    rig.boat().batteryCharge = c.battery;
    rig.boat().trollingMotorDown = true;
    TogglePaddle(rig.g());
    EXPECT_EQ(rig.takeMessages(), std::vector<MessageText>{c.lines});
    EXPECT_TRUE(rig.boat().paddleInUse);
    EXPECT_FALSE(rig.boat().trollingMotorDown);
    EXPECT_EQ(PaddleRow(rig), kYellow);
    // One minute for each angler. The trolling motor, raised by the same command, adds no half
    // minute of its own.
    EXPECT_EQ(rig.main().secondsUsed, 60);
    EXPECT_EQ(rig.partner().secondsUsed, 60);
    // Putting it away is free and silent.
    TogglePaddle(rig.g());
    EXPECT_FALSE(rig.boat().paddleInUse);
    EXPECT_EQ(PaddleRow(rig), kGrey);
    EXPECT_TRUE(rig.takeMessages().empty());
    EXPECT_EQ(rig.main().secondsUsed, 60);
  }
}

TEST(Speeds, InsAndDelStepTheSpeedAndStopAtTheEnds) {
  struct Case {
    int speed;
    bool up;
    int want;
    // Empty where the step is accepted, which happens in silence; otherwise the refusal expected
    // at that end of the range.
    MessageText message;
  };
  const Case cases[] = {
      {1, true, 2, {}},  {4, true, 5, {}},  {5, true, 5, {"Cannot go any faster !"}},
      {5, false, 4, {}}, {2, false, 1, {}}, {1, false, 1, {"The motor is idling..."}},
  };
  for (const Case& c : cases) {
    // Packs both inputs into one number for the trace: 51 is speeding up from 5, and 50 is slowing
    // down from 5.
    SCOPED_TRACE(c.speed * 10 + c.up);
    BoatRig rig;
    rig.boat().outboardSpeed = c.speed;  // the outboard need not run
    if (c.up)
      SpeedUp(rig.g());
    else
      SlowDown(rig.g());
    EXPECT_EQ(rig.boat().outboardSpeed, c.want);
    const auto messages = rig.takeMessages();
    if (c.message.empty()) {
      EXPECT_TRUE(messages.empty());
      // The row lights the new speed although the outboard is stopped.
      EXPECT_EQ(SpeedCell(rig, c.want), kYellow);
    } else {
      EXPECT_EQ(messages, std::vector<MessageText>{c.message});
    }
    EXPECT_EQ(rig.main().secondsUsed, 0);
  }
}

// The first click comes with the outboard stopped and must leave the speed at 1; the same click
// works once it runs.
TEST(Speeds, AClickOnTheRowSetsTheSpeedOnlyWhileTheOutboardRuns) {
  BoatRig rig;
  SelectSpeed(rig.g(), 4);
  EXPECT_EQ(rig.boat().outboardSpeed, 1);
  rig.boat().outboardRunning = true;
  SelectSpeed(rig.g(), 4);
  EXPECT_EQ(rig.boat().outboardSpeed, 4);
  EXPECT_EQ(SpeedCell(rig, 4), kYellow);
  EXPECT_EQ(SpeedCell(rig, 1), kGrey);
}

// Both moves start from the same cell with the same seed, so the cell entered is the one thing
// that can make the outcomes differ.
TEST(Weeds, MayChokeTheTrollingMotorInAWeedCell) {
  MapSketch lake('R');
  lake.set(31, 12, 'S');  // east of the boat
  // A first draw of 0 out of 100 is the one that brings the weeds.
  const uint64_t seed = SeedDrawing(100, 0);
  for (char key : {'D', 'A'}) {
    SCOPED_TRACE(key);
    BoatRig rig(Dismissals(), lake);
    rig.boat().trollingMotorDown = true;
    rig.g().random.seed(seed);
    MoveBoat(rig.g(), key);
    const bool weeds = key == 'D';
    // A plain move on the trolling motor is charged 45 seconds. With weeds the whole charge is
    // 120, not 120 on top of the 45.
    EXPECT_EQ(rig.state().tournament.pendingCharge, weeds ? 120 : 45);
    EXPECT_EQ(rig.main().secondsUsed, weeds ? 120 : 45);
    const auto messages = rig.takeMessages();
    if (weeds) {
      EXPECT_EQ(messages, std::vector<MessageText>({{"Your trolling motor is choked with weeds.",
                                                     "You pause for a minute or two while you",
                                                     "clean the glop from the prop."}}));
    } else {
      EXPECT_TRUE(messages.empty());
      // Open water draws no number.
      RandomGenerator fresh;
      fresh.seed(seed);
      // If the next number matches that of a newly seeded generator, the move has drawn none. An
      // extra draw would shift the later luck of a seeded game.
      EXPECT_EQ(rig.g().random.next(), fresh.next());
    }
  }
}

// A second generator with the same seed repeats the expected draws, and the two must stand at the
// same place afterwards.
TEST(WaterInlet, DrawsForEveryPassItIsGiven) {
  BoatRig rig;
  rig.boat().outboardRunning = true;
  rig.g().random.seed(99);
  RandomGenerator expected;
  expected.seed(99);
  CheckWaterInlet(rig.g(), 5000);
  // The loop below follows a run without a clog, so a seed that stops the outboard would make the
  // comparison meaningless.
  ASSERT_TRUE(rig.boat().outboardRunning) << "choose a seed that does not clog";
  // Each pass draws once out of 32000, and a 0 there calls for a second draw out of 2. Skipping
  // either would put the generators out of step.
  for (int pass = 0; pass < 5000; ++pass)
    if (expected.below(32000) == 0) expected.below(2);
  EXPECT_EQ(rig.g().random.next(), expected.next());
}

// Clogging needs both draws to be 0, a chance of one in 64000 for a pass, so the seed is searched
// for.
TEST(WaterInlet, ClogsAtMostOnceAProgramRun) {
  const uint64_t seed =
      SeedWhere([](RandomGenerator& r) { return r.below(32000) == 0 && r.below(2) == 0; });
  BoatRig rig;
  BoatState& b = rig.boat();
  rig.state().screen.soundOn = true;
  b.outboardRunning = true;
  b.outboardSpeed = 3;
  DrawSpeedRow(rig.g());
  rig.g().random.seed(seed);
  CheckWaterInlet(rig.g(), 1);
  EXPECT_EQ(rig.takeMessages(),
            std::vector<MessageText>({{"The water inlet for your", "outboard motor has become",
                                       "clogged with weeds causing", "it to overheat and stop.",
                                       "Five minutes are lost while", "you clean it off."}}));
  EXPECT_FALSE(b.outboardRunning);
  // This flag outlasts the stop and is what keeps a second clog from happening after a restart.
  EXPECT_TRUE(b.inletClogged);
  EXPECT_EQ(SpeedCell(rig, 3), kGrey);
  EXPECT_EQ(rig.main().secondsUsed, 300);
  EXPECT_EQ(rig.partner().secondsUsed, 300);
  EXPECT_EQ(rig.main().timeLost, 0);  // not booked as time lost
  EXPECT_FALSE(rig.g().tunes.enabled);
  // Started again at once, the same luck does nothing.
  ToggleOutboard(rig.g());
  ASSERT_TRUE(b.outboardRunning);
  // The same seed again gives the very draws that clogged the inlet before, so staying in motion
  // cannot be put down to luck.
  rig.g().random.seed(seed);
  CheckWaterInlet(rig.g(), 1);
  EXPECT_TRUE(b.outboardRunning);
  EXPECT_TRUE(rig.takeMessages().empty());
}

// Starting the outboard turns the hum on at speed 1. Later changes of speed and of the sound
// switch are checked after a pass of CheckWaterInlet, which brings the tune player into line.
TEST(WaterInlet, TheHumFollowsTheSpeedAndTheSoundSwitch) {
  BoatRig rig;
  BoatState& b = rig.boat();
  rig.state().screen.soundOn = true;
  ToggleOutboard(rig.g());
  EXPECT_TRUE(rig.g().tunes.enabled);
  EXPECT_EQ(rig.g().tunes.tune, MotorTune(1));
  SpeedUp(rig.g());
  SpeedUp(rig.g());
  CheckWaterInlet(rig.g(), 1);
  EXPECT_EQ(rig.g().tunes.tune, MotorTune(3));
  // The new tune has its full count of repeats, so the hum does not run out while passes keep
  // coming.
  EXPECT_EQ(rig.g().tunes.repeatsLeft, kMotorTuneRepeats);
  EXPECT_TRUE(rig.g().tunes.playing);
  rig.state().screen.soundOn = false;
  CheckWaterInlet(rig.g(), 1);
  EXPECT_FALSE(rig.g().tunes.enabled);
  // Switching the sound off silences the hum and leaves the motor running.
  EXPECT_TRUE(b.outboardRunning);
}

}  // namespace
}  // namespace tw::testing
