// The weigh-in and the day's results.
#pragma once

#include "shell/game.h"

namespace tw {

// Weigh in near the flag; sets WeighedIn when it took place.
void WeighIn(Game& g);
// The bottom status line: skill, lake and day.
void DrawStatusLine(Game& g);

}  // namespace tw
