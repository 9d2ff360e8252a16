// Part of Tarnwick, under the MIT licence (see LICENSE).
// The weigh-in at the flag and the day's results: the livewells weighed,
// the dead fish counted and charged, the tournament totals, the results
// panel and its printout, then the standings.
#pragma once

#include "core/game.h"

namespace tw {

// Weigh in near the flag; sets WeighedIn when it took place.
void WeighIn(Game& g);
// The boat is within the weigh-in area: 7 x 7 cells centred on the cell
// one row above the flag.
bool NearWeighInFlag(const GameState& s);
// The results panel, the dead-fish penalties and the new totals, the
// printout on request, the Hall of Fame after the last day, the standings.
void ShowDayResults(Game& g);
// The angler's dead fish at the weigh-in: fish die in a livewell whose
// aerator ran no more than a quarter of the angler's fishing time.
int CountDeadFish(Game& g, Angler who);

}  // namespace tw
