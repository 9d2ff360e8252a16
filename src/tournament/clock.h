// Part of Tarnwick, under the MIT licence (see LICENSE).
// The fishing clocks, the time limits of a day, the readouts of the top bar
// and the day title.
//
// Time never passes by itself: an action sets the pending charge in seconds
// and charges it to the angler who acts, or to both anglers when the boat
// or both of them are involved. Each angler has six hours a day; thirty
// minutes before the end one warning is given, and when either angler has
// used the six hours the day ends without a weigh-in.
#pragma once

#include "core/game.h"

namespace tw {

// Charge the pending seconds to the angler's clock. Nothing is counted in
// practice mode, while the clock is stopped, or for the partner of a
// one-player game; the rotation marker is cleared in every case. May give
// the thirty-minute warning or end the day.
void ChargeTime(Game& g, Angler who);
// The angler's clock in the top bar.
void DrawClock(Game& g, Angler who);
// The gasoline and battery-percent readouts of the top bar. The battery's
// is always drawn last and ends a forced redraw (RedrawReadouts).
void DrawGasoline(Game& g);
void DrawBattery(Game& g);
// Both clocks, then the gasoline and battery readouts.
void DrawReadouts(Game& g);

// The usual ways to pay for an action: set the pending charge, charge it
// and show the clocks charged.
void ChargeAngler(Game& g, Angler who, int seconds);
void ChargeBothAnglers(Game& g, int seconds);

// After a time-out: both anglers' day counters, the boat's fuel and battery
// and the clock back to a fresh day's, then the readouts redrawn.
void ResetAfterTimeout(Game& g);

// The angler's time lost as whole hours and minutes, for the day's results.
void TimeLostToHoursMinutes(Game& g, Angler who);

// "Day N" in large letters over the cleared screen.
void ShowDayTitle(Game& g);

}  // namespace tw
