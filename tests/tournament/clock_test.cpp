// Part of Tarnwick, under the MIT licence (see LICENSE).
// The fishing clocks: the count-down, the warning, the time-out, the
// readouts of the top bar and the day title.
#include "tournament/clock.h"

#include <gtest/gtest.h>

#include "boat/boat_rig.h"
#include "core/game.h"

namespace tw::testing {
namespace {

const MessageText kWarning = {"WARNING...less than 30 minutes left!"};
const MessageText kOutOfTime = {"Sorry...you have run out of time to fish.",
                                "You must weigh your fish in before the time",
                                "has expired for EITHER fisherman!"};
const MessageText kQuitOrFishAgain = {
    "Press Q to QUIT, any other key",      "to fish again on the same lake.",
    "After this message clears, you",      "can change lakes by pressing ALT-L.",
    "You can also change SKILL levels at", "that time."};

void Charge(BoatRig& rig, Angler who, int seconds) {
  rig.state().tournament.pendingCharge = seconds;
  ChargeTime(rig.g(), who);
}

TEST(ChargeTime, CountsDownSecondBySecondWithBorrows) {
  struct Case {
    int h, m, s, charge;
    int wantH, wantM, wantS;
  };
  const Case cases[] = {
      {6, 0, 0, 30, 5, 59, 30},    // borrows from the minutes and the hours
      {5, 59, 30, 45, 5, 58, 45},  // from the minutes only
      {1, 0, 5, 10, 0, 59, 55},    // down into the last hour
      {2, 0, 0, 3600, 1, 0, 0},    // a whole hour
      {4, 10, 20, 0, 4, 10, 20},   // nothing charged
      {4, 10, 20, -5, 4, 10, 20},  // a negative charge counts nothing down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charge);
    BoatRig rig;
    rig.setClock(Angler::Main, c.h, c.m, c.s);
    const int usedBefore = rig.main().secondsUsed;
    Charge(rig, Angler::Main, c.charge);
    EXPECT_EQ(rig.main().hoursLeft, c.wantH);
    EXPECT_EQ(rig.main().minutesLeft, c.wantM);
    EXPECT_EQ(rig.main().secondsLeft, c.wantS);
    EXPECT_EQ(rig.main().secondsUsed, usedBefore + c.charge);
    EXPECT_EQ(rig.partner().secondsUsed, 0);  // only the angler charged
    EXPECT_TRUE(rig.takeMessages().empty());
  }
}

TEST(ChargeTime, CountsAeratorSecondsOncePerClockAndClearsTheRotationMarker) {
  BoatRig rig;
  rig.boat().aeratorOn = true;
  rig.boat().rotationMarker = true;
  ChargeBothAnglers(rig.g(), 30);
  EXPECT_EQ(rig.state().tournament.aeratorSeconds, 60);
  EXPECT_FALSE(rig.boat().rotationMarker);
  rig.boat().aeratorOn = false;
  ChargeBothAnglers(rig.g(), 30);
  EXPECT_EQ(rig.state().tournament.aeratorSeconds, 60);
}

TEST(ChargeTime, ChargesNothingInPracticeWhileStoppedOrForAnAbsentPartner) {
  struct Case {
    const char* what;
    bool practice, stopped, noPartner;
    Angler who;
  };
  const Case cases[] = {
      {"practice", true, false, false, Angler::Main},
      {"clock stopped", false, true, false, Angler::Main},
      {"one-player partner", false, false, true, Angler::Partner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoatRig rig;
    rig.state().setup.practice = c.practice;
    rig.state().tournament.clockStopped = c.stopped;
    rig.state().setup.noPartner = c.noPartner;
    rig.boat().aeratorOn = true;
    rig.boat().rotationMarker = true;
    rig.setClock(c.who, 0, 0, 5);  // a charge that counted would end the day
    Charge(rig, c.who, 600);
    const AnglerState& a = rig.state().angler(c.who);
    EXPECT_EQ(BoatRig::secondsLeft(a), 5);
    EXPECT_EQ(a.secondsUsed, kDaySeconds - 5);
    EXPECT_EQ(rig.state().tournament.aeratorSeconds, 0);
    EXPECT_FALSE(rig.boat().rotationMarker);  // the action it paid for is over all the same
    EXPECT_FALSE(rig.state().tournament.dayOver);
    EXPECT_TRUE(rig.takeMessages().empty());
  }
}

TEST(ChargeTime, WarnsOnceADayWithThirtyMinutesFiftyNineLeft) {
  BoatRig rig;
  rig.setClock(Angler::Main, 0, 31, 1);
  Charge(rig, Angler::Main, 1);  // 31:00 left: no warning yet
  EXPECT_TRUE(rig.takeMessages().empty());
  Charge(rig, Angler::Main, 1);  // 30:59 left
  EXPECT_EQ(rig.takeMessages(), std::vector<MessageText>{kWarning});
  EXPECT_EQ(BoatRig::secondsLeft(rig.main()), 30 * 60 + 59);
  Charge(rig, Angler::Main, 60);
  EXPECT_TRUE(rig.takeMessages().empty());
  // The warning was the day's, for both anglers.
  rig.setClock(Angler::Partner, 0, 10, 0);
  Charge(rig, Angler::Partner, 1);
  EXPECT_TRUE(rig.takeMessages().empty());
}

TEST(ChargeTime, AZeroChargeStillRunsTheWarningTest) {
  BoatRig rig;
  rig.setClock(Angler::Partner, 0, 30, 0);
  Charge(rig, Angler::Partner, 0);
  EXPECT_EQ(rig.takeMessages(), std::vector<MessageText>{kWarning});
  EXPECT_TRUE(rig.state().tournament.warningGiven);
}

TEST(TimeOut, AChargeLargerThanTheTimeLeftEndsTheDayInTheSameCharge) {
  BoatRig rig(Dismissals(1) + "key n\n");
  GameState& s = rig.state();
  rig.setClock(Angler::Main, 0, 0, 10);
  rig.main().weighedInToday = 7.5;
  rig.main().cash = 80;
  rig.partner().citations = 2;
  rig.main().timeLost = 900;
  rig.main().livewell = {3.0, 2.5, 0, 0, 0};
  rig.main().fishCount = 2;
  rig.main().livewellTotal = 5.5;
  rig.boat().gasoline = 4.0;
  rig.boat().batteryCharge = 1200;
  rig.boat().batteryPercent = 12;
  s.tournament.warningGiven = true;
  rig.setClock(Angler::Partner, 3, 0, 0);

  ChargeBothAnglers(rig.g(), 30);

  EXPECT_EQ(rig.takeMessages(), (std::vector<MessageText>{kOutOfTime, kQuitOrFishAgain}));
  // While the second message waits, the clock reads 0:00: the box covers
  // all but the digits' top four rows.
  const std::vector<Page> screens = rig.takeScreens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(LcdCellShows(screens[1], 159, '0', 4));
  EXPECT_FALSE(LcdCellShows(screens[1], 159, '6', 4));
  EXPECT_TRUE(LcdCellShows(screens[1], 179, '0', 4));
  // Then both anglers start a fresh day's counters, and the day is over.
  EXPECT_TRUE(s.tournament.dayOver);
  EXPECT_TRUE(s.tournament.clockStopped);
  EXPECT_FALSE(s.tournament.warningGiven);
  EXPECT_EQ(rig.main().weighedInToday, 0.0);
  for (const AnglerState& a : s.anglers) {
    EXPECT_EQ(BoatRig::secondsLeft(a), 6 * 3600);
    EXPECT_EQ(a.secondsUsed, 0);
    EXPECT_EQ(a.cash, 0);
    EXPECT_EQ(a.citations, 0);
    EXPECT_EQ(a.timeLost, 0);
    EXPECT_EQ(a.fishCount, 0);
    EXPECT_EQ(a.livewell[0], 0.0);
    EXPECT_EQ(a.livewellTotal, 0.0);  // the total goes with the fish
  }
  EXPECT_EQ(rig.boat().gasoline, kFullGasoline);
  EXPECT_EQ(rig.boat().batteryCharge, kFullBattery);
  EXPECT_EQ(rig.boat().batteryPercent, 100.0);
  // The partner's share of the same charge came after the reset: nothing.
  EXPECT_EQ(rig.partner().secondsUsed, 0);
  // The readouts show the fresh day.
  EXPECT_EQ(ReadClock(rig.page(), 159, 179), "6:00");
  EXPECT_EQ(ReadLcdText(rig.page(), 241, 4), "20.0");
}

TEST(TimeOut, QLeadsToTheQuitQuestion) {
  {
    BoatRig rig(Dismissals(1) + "key q\nkey n\n");  // Q, then no to quitting
    rig.setClock(Angler::Main, 0, 0, 1);
    Charge(rig, Angler::Main, 1);
    const auto messages = rig.takeMessages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2], MessageText{"Are you sure you want to QUIT? <Y/N>"});
    EXPECT_TRUE(rig.state().tournament.dayOver);
  }
  {
    BoatRig rig(Dismissals(1) + "key Q\nkey y\n");
    rig.setClock(Angler::Main, 0, 0, 1);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(Charge(rig, Angler::Main, 1), ProgramExit);
    ::testing::internal::GetCapturedStdout();
  }
}

TEST(Readouts, BigRedDigitsOnGreyStripsInTheirPlaces) {
  BoatRig rig;
  rig.setClock(Angler::Main, 5, 7, 40);
  rig.setClock(Angler::Partner, 0, 45, 0);
  rig.boat().gasoline = 19.94;
  rig.boat().batteryPercent = 99.98;
  DrawReadouts(rig.g());
  EXPECT_EQ(ReadClock(rig.page(), 159, 179), "5:07");  // minutes in two digits
  EXPECT_EQ(ReadClock(rig.page(), 478, 498), "0:45");
  EXPECT_EQ(ReadLcdText(rig.page(), 241, 4), "19.9");
  EXPECT_EQ(ReadLcdText(rig.page(), 356, 5), "100.0");
  struct Strip {
    int x1, x2;
  };
  for (Strip strip : {Strip{157, 207}, Strip{240, 293}, Strip{355, 422}, Strip{475, 524}}) {
    SCOPED_TRACE(strip.x1);
    EXPECT_EQ(rig.pixel(strip.x1, 0), 7);
    EXPECT_EQ(rig.pixel(strip.x2, 15), 7);
    EXPECT_EQ(rig.pixel(strip.x1 - 1, 0), 0);
    EXPECT_EQ(rig.pixel(strip.x2 + 1, 15), 0);
    EXPECT_EQ(rig.pixel(strip.x1, 16), 0);
  }
}

TEST(Readouts, PracticeDrawsThemOnlyWhenAskedAndAOnePlayerGameHasNoSecondClock) {
  BoatRig rig;
  rig.state().setup.practice = true;
  DrawReadouts(rig.g());
  EXPECT_EQ(rig.pixel(157, 0), 0);
  rig.state().tournament.redrawReadouts = true;
  rig.state().setup.noPartner = true;
  DrawReadouts(rig.g());
  EXPECT_EQ(ReadClock(rig.page(), 159, 179), "6:00");
  EXPECT_EQ(ReadLcdText(rig.page(), 356, 5), "100.0");
  EXPECT_EQ(rig.pixel(475, 0), 0);                      // no partner, no clock
  EXPECT_FALSE(rig.state().tournament.redrawReadouts);  // the battery readout ends it
}

TEST(TimeLost, SplitsIntoWholeHoursAndMinutes) {
  struct Case {
    int seconds, hours, minutes;
  };
  for (Case c :
       {Case{0, 0, 0}, Case{59, 0, 0}, Case{3599, 0, 59}, Case{3600, 1, 0}, Case{7384, 2, 3}}) {
    BoatRig rig;
    rig.main().timeLost = c.seconds;
    TimeLostToHoursMinutes(rig.g(), Angler::Main);
    EXPECT_EQ(rig.main().timeLostHours, c.hours) << c.seconds;
    EXPECT_EQ(rig.main().timeLostMinutes, c.minutes) << c.seconds;
    EXPECT_EQ(rig.main().timeLost, c.seconds);
  }
}

TEST(DayTitle, FourCopiesOverTheClearedScreen) {
  BoatRig rig;
  rig.g().gfx.setFillStyle(kSolidFill, 2);
  rig.g().gfx.bar(0, 0, 639, 349);
  rig.state().tournament.dayNumber = 2;
  const uint64_t before = rig.g().platform.now();
  ShowDayTitle(rig.g());
  EXPECT_EQ(rig.g().platform.now() - before, 300u);  // 100 ms between the copies
  int white = 0, grey = 0, other = 0, misplaced = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      const int c = rig.pixel(x, y);
      white += c == 15;
      grey += c == 7;
      other += c != 0 && c != 7 && c != 15;
      misplaced += c != 0 && (x < 205 || y < 90);
    }
  EXPECT_GT(white, 500);
  EXPECT_GT(grey, 0);  // the grey copies show below and left of the white
  EXPECT_EQ(other, 0);
  EXPECT_EQ(misplaced, 0);
}

}  // namespace
}  // namespace tw::testing
