#include "tournament/honor_rolls.h"

namespace tw {

namespace {

// The heavy-stringer weight of a fresh record file's ten equal records.
constexpr double kDefaultHeavyStringer = 20.0;

}  // namespace

// Not built yet: these do nothing.
void PrepareHonorRollFiles(Game&) {}
void ShowHonorRolls(Game&) {}

// Until the rolls are read from their files, the fresh file's records stand.
double HeavyStringerTenthWeight(const Game&) { return kDefaultHeavyStringer; }
void RefreshTenthPlaceWeights(Game&) {}
void CheckHallOfFame(Game&, Angler) {}

}  // namespace tw
