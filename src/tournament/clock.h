// The fishing clocks and the readouts of the top bar.
#pragma once

#include "shell/game.h"

namespace tw {

// Charge the pending seconds to the angler.
void ChargeTime(Game& g, Angler who);
// The angler's clock in the top bar.
void DrawClock(Game& g, Angler who);
// Both clocks and the gasoline and battery readouts.
void DrawReadouts(Game& g);
// The title of the day.
void ShowDayTitle(Game& g);

}  // namespace tw
