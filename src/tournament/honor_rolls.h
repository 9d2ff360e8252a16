// The two honor rolls.
#pragma once

#include "shell/game.h"

namespace tw {

// Make sure the record files exist.
void PrepareHonorRollFiles(Game& g);
// Show the honor rolls.
void ShowHonorRolls(Game& g);

// The heavy-stringer roll's tenth-place weight: a three-day total that is
// greater enters the Hall of Fame.
double HeavyStringerTenthWeight(const Game& g);
// Both rolls' tenth-place weights taken afresh from the tables (a record
// just added may have moved them).
void RefreshTenthPlaceWeights(Game& g);
// The Hall of Fame announcement for an angler whose three-day total beat
// the tenth heavy stringer, and the new record where the skill allows one.
void CheckHallOfFame(Game& g, Angler who);

}  // namespace tw
