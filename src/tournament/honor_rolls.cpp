#include "tournament/honor_rolls.h"

namespace tw {

// Not built yet: these do nothing.
void PrepareHonorRollFiles(Game&) {}
void ShowHonorRolls(Game&) {}

}  // namespace tw
