#include "tournament/saved_game.h"

namespace tw {

// Not built yet: these do nothing.
void SaveGame(Game&) {}

}  // namespace tw
