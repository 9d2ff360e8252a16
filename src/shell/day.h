// Part of Tarnwick, under the MIT licence (see LICENSE).
// The day sequence: the day reset, the day end, the next day, the end of
// the tournament and the change of lake.
#pragma once

#include "core/game.h"

namespace tw {

extern const char* const kReadyNote;

// Everything a fresh day starts with; ends ready for the main loop.
void DayReset(Game& g);
// After a time-out or a weigh-in: the next day, or the tournament's end.
void DayEnd(Game& g);
// Day title, panels and map for a new day, then the day reset.
void NextDaySequence(Game& g);
// The questions after the third day: the field standings, fishing again.
void EndTournament(Game& g);
// ALT-L: another lake (or a restored game) and a new tournament.
void ChangeOfLake(Game& g);
// A restored game picks up where it was saved, without a day reset.
void ResumeRestoredGame(Game& g);

}  // namespace tw
