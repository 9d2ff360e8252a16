// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "tournament/clock.h"

#include <cctype>
#include <string>

#include "core/quit_question.h"
#include "ui/input.h"
#include "ui/lcd_digits.h"
#include "ui/messages.h"
#include "ui/number_text.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kWarningMinutes = 30;

// The top bar's readouts: red big digits on a light grey strip.
constexpr int kStripTop = 0, kStripBottom = 15;
constexpr int kStripColour = 7;
constexpr int kDigitColour = 4;
constexpr int kDigitBaseline = 14;  // the glyphs' bottom row

struct ClockPlace {
  int stripLeft, stripRight;
  int hoursX, minutesX;
};
constexpr ClockPlace kMainClock{157, 207, 159, 179};
constexpr ClockPlace kPartnerClock{475, 524, 478, 498};
constexpr int kGasStripLeft = 240, kGasStripRight = 293, kGasX = 241;
constexpr int kBatteryStripLeft = 355, kBatteryStripRight = 422, kBatteryX = 356;

// Day title: four copies, each a pixel right of and above the last.
constexpr int kTitleX = 205, kTitleY = 105;
constexpr int kTitleSize = 7;
constexpr int kTitleCopyPauseMs = 100;

bool CountsTime(const GameState& s, Angler who) {
  if (s.setup.practice || s.tournament.clockStopped) return false;
  return !(who == Angler::Partner && s.setup.noPartner);
}

// Practice mode has no clock: its readouts are drawn only when the screen
// needs them back (a new day, a new lake, the boss screen gone).
bool ReadoutsShown(const GameState& s) { return !s.setup.practice || s.tournament.redrawReadouts; }

void CountDownOneSecond(AnglerState& a) {
  if (--a.secondsLeft >= 0) return;
  a.secondsLeft = 59;
  if (--a.minutesLeft >= 0) return;
  a.minutesLeft = 59;
  --a.hoursLeft;
}

void FillStrip(Game& g, int left, int right) {
  g.gfx.setFillStyle(kSolidFill, kStripColour);
  g.gfx.bar(left, kStripTop, right, kStripBottom);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + IntToText(n); }

void SetClock(AnglerState& a, int hours, int minutes, int seconds) {
  a.hoursLeft = hours;
  a.minutesLeft = minutes;
  a.secondsLeft = seconds;
}

// The day is over for both anglers: the time-out's messages, the chance to
// quit, and a fresh clock for whatever comes next.
void TimeOut(Game& g, Angler who) {
  ShowMessage(g,
              {"Sorry...you have run out of time to fish.",
               "You must weigh your fish in before the time", "has expired for EITHER fisherman!"},
              WaitMode::Idle);
  FlushKeyboard(g);
  AnglerState& a = g.angler(who);
  a.weighedInToday = 0.0;
  SetClock(a, 0, 0, 0);
  DrawClock(g, who);
  ShowMessage(g,
              {"Press Q to QUIT, any other key", "to fish again on the same lake.",
               "After this message clears, you", "can change lakes by pressing ALT-L.",
               "You can also change SKILL levels at", "that time."},
              WaitMode::Key);
  if (std::toupper(g.state.screen.lastKey) == 'Q') AskToQuit(g);
  ResetAfterTimeout(g);
  g.state.tournament.dayOver = true;
}

void WarnIfLastHalfHour(Game& g, const AnglerState& a) {
  TournamentState& t = g.state.tournament;
  if (a.hoursLeft > 0 || a.minutesLeft > kWarningMinutes || t.warningGiven) return;
  ShowMessage(g, {"WARNING...less than 30 minutes left!"}, WaitMode::Idle);
  t.warningGiven = true;
}

void ResetAnglerAfterTimeout(AnglerState& a) {
  a.secondsUsed = 0;
  a.deadFish = 0;
  a.timeLost = 0;
  a.timeLostHours = 0;
  a.timeLostMinutes = 0;
  a.cash = 0;
  a.citations = 0;
  SetClock(a, 6, 0, 0);
  a.fishCount = 0;
  a.luresLost = 0;
  a.weightLanded = 0.0;
  a.fishLanded = 0;
  a.castsMade = 0;
  a.livewell = {};
  a.livewellTotal = 0.0;  // the total goes with the fish
}

}  // namespace

void ChargeTime(Game& g, Angler who) {
  GameState& s = g.state;
  // The action this charge pays for is over, whether the clock counts it or
  // not: a turn made while the clock stands (before the day's first move)
  // must not leave the next trolling move draining as a turn.
  s.boat.rotationMarker = false;
  if (!CountsTime(s, who)) return;
  AnglerState& a = g.angler(who);
  const int seconds = s.tournament.pendingCharge;
  a.secondsUsed += seconds;
  if (s.boat.aeratorOn) s.tournament.aeratorSeconds += seconds;
  for (int i = 0; i < seconds; ++i) CountDownOneSecond(a);
  if (a.secondsUsed >= kDaySeconds) {
    TimeOut(g, who);
    return;
  }
  WarnIfLastHalfHour(g, a);
}

void DrawClock(Game& g, Angler who) {
  const GameState& s = g.state;
  if (!ReadoutsShown(s)) return;
  if (who == Angler::Partner && s.setup.noPartner) return;
  const ClockPlace& place = who == Angler::Main ? kMainClock : kPartnerClock;
  const AnglerState& a = s.angler(who);
  FillStrip(g, place.stripLeft, place.stripRight);
  DrawLcdDigits(g, place.hoursX, kDigitBaseline, kDigitColour, IntToText(a.hoursLeft) + ":");
  DrawLcdDigits(g, place.minutesX, kDigitBaseline, kDigitColour, TwoDigits(a.minutesLeft));
}

void DrawGasoline(Game& g) {
  if (!ReadoutsShown(g.state)) return;
  FillStrip(g, kGasStripLeft, kGasStripRight);
  DrawLcdDigits(g, kGasX, kDigitBaseline, kDigitColour, RealToText(g.state.boat.gasoline, 2, 1));
}

void DrawBattery(Game& g) {
  if (!ReadoutsShown(g.state)) return;
  FillStrip(g, kBatteryStripLeft, kBatteryStripRight);
  DrawLcdDigits(g, kBatteryX, kDigitBaseline, kDigitColour,
                RealToText(g.state.boat.batteryPercent, 2, 1));
  g.state.tournament.redrawReadouts = false;
}

void DrawReadouts(Game& g) {
  DrawClock(g, Angler::Main);
  DrawClock(g, Angler::Partner);
  DrawGasoline(g);
  DrawBattery(g);
}

void ChargeAngler(Game& g, Angler who, int seconds) {
  g.state.tournament.pendingCharge = seconds;
  ChargeTime(g, who);
  DrawClock(g, who);
}

void ChargeBothAnglers(Game& g, int seconds) {
  g.state.tournament.pendingCharge = seconds;
  ChargeTime(g, Angler::Main);
  ChargeTime(g, Angler::Partner);
  DrawClock(g, Angler::Main);
  DrawClock(g, Angler::Partner);
}

void ResetAfterTimeout(Game& g) {
  GameState& s = g.state;
  for (AnglerState& a : s.anglers) ResetAnglerAfterTimeout(a);
  s.boat.gasoline = kFullGasoline;
  s.boat.batteryCharge = kFullBattery;
  s.boat.batteryPercent = kFullBattery / 100.0;
  s.tournament.clockStopped = true;
  s.tournament.warningGiven = false;
  DrawClock(g, Angler::Main);
  DrawClock(g, Angler::Partner);
  DrawGasoline(g);
  DrawBattery(g);
}

void TimeLostToHoursMinutes(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  int hours = a.timeLost / kSecondsPerHour;
  if (hours < 0) hours = 0;
  a.timeLostHours = hours;
  a.timeLostMinutes = (a.timeLost - hours * kSecondsPerHour) / kSecondsPerMinute;
}

void ShowDayTitle(Game& g) {
  Graphics& gfx = g.gfx;
  gfx.clearViewport();
  // The keyboard players' marks went with the screen; the day draws them
  // afresh, and no old block of theirs may come back over the new day.
  ForgetCursorMarks(g);
  gfx.setTextStyle(kTriplexFont, 0, kTitleSize);
  const std::string title = "Day " + IntToText(g.state.tournament.dayNumber);
  constexpr int kCopyColours[] = {7, 7, 15, 15};
  for (int k = 0; k < 4; ++k) {
    if (k > 0) g.platform.delay(kTitleCopyPauseMs);
    gfx.setColor(kCopyColours[k]);
    gfx.outTextXY(kTitleX + k, kTitleY - k, title);
  }
  gfx.setTextStyle(kDefaultFont, 0, 1);
}

}  // namespace tw
