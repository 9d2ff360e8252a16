// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "soak/invariants.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "lake/map_view.h"

namespace tw::soak {

namespace {

// Checks game states on two levels. CheckState tests what must hold within a single state and
// stops at the first broken rule. InvariantWatch::look runs it first, then boils the state down to
// a Figures record and compares that with the record of the look before. Looks must come in the
// order of play, because last_ and the start counters carry over from one to the next. A look that
// finds a violation leaves last_ as it was.
constexpr double kSlack = 1e-6;  // sums of reals kept in doubles

const char* AnglerName(int i) { return i == 0 ? "main player" : "partner"; }

// Minutes and seconds are padded to two digits, hours are not: 3605 becomes 1:00:05.
std::string ClockText(int seconds) {
  std::ostringstream out;
  out << seconds / 3600 << ':' << (seconds / 60 % 60 < 10 ? "0" : "") << seconds / 60 % 60 << ':'
      << (seconds % 60 < 10 ? "0" : "") << seconds % 60;
  return out.str();
}

std::string LivewellText(const AnglerState& a) {
  std::ostringstream out;
  out << "livewell [";
  for (int k = 0; k < kLivewellPlaces; ++k) out << (k ? " " : "") << a.livewell[k];
  out << "], fishCount " << a.fishCount << ", livewellTotal " << a.livewellTotal;
  return out.str();
}

std::optional<Violation> CheckLivewell(const AnglerState& a, int i) {
  int kept = 0;
  double sum = 0.0;
  bool negative = false;
  for (double weight : a.livewell) {
    // A weight of 0 marks an empty place, and places need not fill from the front: 4.5, 0, 2.25
    // counts as two fish with a sum of 6.75.
    kept += weight != 0.0;
    sum += weight;
    negative |= weight < 0.0;
  }
  const std::string who = std::string("the ") + AnglerName(i) + "'s ";
  if (a.fishCount < 0 || a.fishCount > kLivewellPlaces)
    return Violation{who + "livewell holds more than five fish", LivewellText(a)};
  // Tested before the count and the sum, since a negative weight counts as a kept fish and could
  // hide in both.
  if (negative) return Violation{who + "livewell holds a fish of negative weight", LivewellText(a)};
  if (kept != a.fishCount)
    return Violation{who + "fish count differs from the fish in the livewell", LivewellText(a)};
  if (std::fabs(sum - a.livewellTotal) > kSlack)
    return Violation{who + "livewell total differs from the sum of its fish", LivewellText(a)};
  // Every fish kept was landed today.
  if (a.fishCount > a.fishLanded || a.livewellTotal > a.weightLanded + kSlack) {
    std::ostringstream values;
    values << LivewellText(a) << "; fishLanded " << a.fishLanded << ", weightLanded "
           << a.weightLanded;
    return Violation{who + "livewell holds more than was landed today", values.str()};
  }
  return std::nullopt;
}

std::optional<Violation> CheckAccounts(const AnglerState& a, int i) {
  struct Count {
    const char* name;
    double value;
  };
  const Count counts[] = {{"castsMade", double(a.castsMade)},
                          {"fishLanded", double(a.fishLanded)},
                          {"luresLost", double(a.luresLost)},
                          {"citations", double(a.citations)},
                          {"cash", double(a.cash)},
                          {"weightLanded", a.weightLanded},
                          {"weighedInToday", a.weighedInToday},
                          {"tournamentTotal", a.tournamentTotal},
                          {"bigFishWeight", a.bigFishWeight}};
  for (const Count& c : counts) {
    // A NaN fails this comparison too, so it is reported here along with the negative figures.
    if (c.value >= 0) continue;
    std::ostringstream values;
    values << c.name << " " << c.value;
    return Violation{std::string("the ") + AnglerName(i) + "'s " + c.name + " is negative",
                     values.str()};
  }
  return std::nullopt;
}

std::optional<Violation> CheckBoatAndView(const GameState& s) {
  std::ostringstream values;
  values << "boat (" << s.boat.column << ", " << s.boat.row << "), view (" << s.screen.viewColumn
         << ", " << s.screen.viewRow << ")";
  if (!OnMap(s.boat.column, s.boat.row)) return Violation{"the boat left the map", values.str()};
  const bool viewInside = s.screen.viewColumn >= 0 && s.screen.viewColumn <= kLastViewColumn &&
                          s.screen.viewRow >= 0 && s.screen.viewRow <= kLastViewRow;
  if (!viewInside) return Violation{"the map view reaches beyond the lake", values.str()};
  return std::nullopt;
}

std::optional<Violation> CheckBattery(const GameState& s) {
  // The reading is a hundredth of the charge: a charge of 7550 must read 75.5.
  if (std::fabs(s.boat.batteryPercent - s.boat.batteryCharge / 100.0) > kSlack) {
    std::ostringstream battery;
    battery << "batteryCharge " << s.boat.batteryCharge << ", batteryPercent "
            << s.boat.batteryPercent;
    return Violation{"the battery reading differs from its charge", battery.str()};
  }
  return std::nullopt;
}

std::optional<Violation> CheckWeights(const GameState& s) {
  if (s.tournament.currentFishWeight < 0) {
    std::ostringstream values;
    values << "currentFishWeight " << s.tournament.currentFishWeight;
    return Violation{"the fish on the line weighs less than nothing", values.str()};
  }
  for (int i = 0; i < kFieldSize; ++i) {
    if (s.field.totals[i] >= 0) continue;
    std::ostringstream values;
    values << s.field.roster[i].str() << " " << s.field.totals[i];
    return Violation{"a field total is negative", values.str()};
  }
  return std::nullopt;
}

int SecondsLeft(const AnglerState& a) {
  // An overdrawn clock counts as 0. Without the floor, a clock going from -5 back to 0 would look
  // like one that gained time.
  return std::max(0, a.hoursLeft * 3600 + a.minutesLeft * 60 + a.secondsLeft);
}

bool ClockUntouched(const AnglerState& a) {
  return a.secondsUsed == 0 && a.hoursLeft == 6 && a.minutesLeft == 0 && a.secondsLeft == 0;
}

}  // namespace

std::optional<Violation> CheckState(const GameState& s) {
  // Both anglers are checked, whether or not a partner is playing.
  for (int i = 0; i < 2; ++i) {
    if (auto v = CheckLivewell(s.anglers[i], i)) return v;
    if (auto v = CheckAccounts(s.anglers[i], i)) return v;
  }
  if (auto v = CheckBoatAndView(s)) return v;
  if (auto v = CheckBattery(s)) return v;
  return CheckWeights(s);
}

InvariantWatch::Figures InvariantWatch::FiguresOf(const GameState& s) {
  Figures f;
  f.day = s.tournament.dayNumber;
  f.dayOver = s.tournament.dayOver;
  f.gasoline = s.boat.gasoline;
  f.battery = s.boat.batteryCharge;
  for (int i = 0; i < 2; ++i) {
    f.secondsLeft[i] = SecondsLeft(s.anglers[i]);
    f.tournamentTotals[i] = s.anglers[i].tournamentTotal;
  }
  f.fieldTotals = s.field.totals;
  // Sorting drops the link to the roster, so a change of places does not look like a loss. When
  // 12, 10, 8 sees its last entry grow to 11, the sorted totals become 12, 11, 10, and no place
  // has shrunk.
  std::sort(f.fieldTotals.begin(), f.fieldTotals.end(), std::greater<>());
  // The day's start (and a time-out) stops the clock and sets both clocks
  // to six hours. It fills the tank and the battery too, but the command in
  // which the time ran out finishes its steps, and a step it takes after
  // the time-out (a refused move's) burns from the full tank.
  f.freshDay =
      s.tournament.clockStopped && ClockUntouched(s.anglers[0]) && ClockUntouched(s.anglers[1]);
  // With the heaviest total first and negative ones already turned away by CheckState, a first
  // entry of 0 means that the whole field stands at 0.
  f.freshTournament = f.day == 1 && f.fieldTotals[0] == 0.0 && f.tournamentTotals[0] == 0.0 &&
                      f.tournamentTotals[1] == 0.0;
  return f;
}

// A new day comes after the weigh-in or the time-out: the day number moves
// on, or the time-out has just ended the day under the same number.
bool InvariantWatch::dayStartsAfresh(const Figures& now) const {
  // Reads last_, so it may be called only after a first look. Fresh clocks alone are not enough:
  // day 1 to day 2 passes, and so does day 1 to day 1 with dayOver set, but day 1 to day 1 without
  // it does not.
  return now.freshDay && (now.day != last_->day || now.dayOver);
}

// A new tournament comes after the last day's results.
bool InvariantWatch::tournamentStartsAfresh(const Figures& now) const {
  return now.freshTournament && last_->day >= 3;
}

std::optional<Violation> InvariantWatch::compareWithLast(const Figures& now) {
  const Figures& then = *last_;
  std::ostringstream values;
  values << "day " << then.day << " -> " << now.day << ": ";
  // A new day excuses the clocks, the gasoline and the battery only. The tournament totals below
  // must still hold across it, and just a new tournament excuses those.
  if (!dayStartsAfresh(now)) {
    for (int i = 0; i < 2; ++i)
      if (now.secondsLeft[i] > then.secondsLeft[i]) {
        values << "the " << AnglerName(i) << "'s clock " << ClockText(then.secondsLeft[i]) << " -> "
               << ClockText(now.secondsLeft[i]);
        return Violation{"a clock gained time within a day", values.str()};
      }
    if (now.gasoline > then.gasoline + kSlack) {
      values << "gasoline " << then.gasoline << " -> " << now.gasoline;
      return Violation{"the gasoline grew within a day", values.str()};
    }
    if (now.battery > then.battery + kSlack) {
      values << "battery " << then.battery << " -> " << now.battery;
      return Violation{"the battery charged up within a day", values.str()};
    }
  }
  if (tournamentStartsAfresh(now)) return std::nullopt;
  for (int i = 0; i < 2; ++i)
    if (now.tournamentTotals[i] < then.tournamentTotals[i] - kSlack) {
      values << "the " << AnglerName(i) << "'s tournament total " << then.tournamentTotals[i]
             << " -> " << now.tournamentTotals[i];
      return Violation{"a tournament total shrank within the tournament", values.str()};
    }
  // Entries change places in the standings, so the totals are compared in
  // order of weight: each may only have grown.
  for (int k = 0; k < kFieldSize; ++k)
    if (now.fieldTotals[k] < then.fieldTotals[k] - kSlack) {
      values << "the " << k + 1 << ". heaviest field total " << then.fieldTotals[k] << " -> "
             << now.fieldTotals[k];
      return Violation{"the field totals shrank within the tournament", values.str()};
    }
  return std::nullopt;
}

void InvariantWatch::countStarts(const Figures& now) {
  // The first look has nothing to compare with and counts as the start of day one and of the first
  // tournament.
  if (!last_) {
    daysStarted_ = tournamentsStarted_ = 1;
    return;
  }
  const bool newDay = now.freshDay && !last_->freshDay;
  // A restored game can bring any day number, so numbers say nothing here. A start is counted when
  // the clocks turn fresh after a look at which they were not.
  if (newGameAllowed_) {
    daysStarted_ += newDay;
    tournamentsStarted_ += newDay && now.freshTournament;
    return;
  }
  // A time-out that leaves the day number as it was is not counted yet, and a number above 3 is no
  // day of fishing. Going from day 3 to day 1 of a new tournament does count.
  daysStarted_ += dayStartsAfresh(now) && now.day != last_->day && now.day <= 3;
  tournamentsStarted_ += tournamentStartsAfresh(now) && !last_->freshTournament;
}

std::optional<Violation> InvariantWatch::look(const GameState& s) {
  if (auto v = CheckState(s)) return v;
  const Figures now = FiguresOf(s);
  // Must come before last_ is replaced, as it compares the new figures with the old ones.
  countStarts(now);
  if (last_ && !newGameAllowed_)
    if (auto v = compareWithLast(now)) return v;
  // Stored even when the comparison was skipped, so the next look measures against the new game
  // and not the one it replaced.
  last_ = now;
  return std::nullopt;
}

}  // namespace tw::soak
