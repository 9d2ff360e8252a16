#include "fishing/fight.h"

namespace tw {

// Not built yet: this does nothing.
void FightFish(Game&, Angler) {}

}  // namespace tw
