#include "tournament/standings.h"

namespace tw {

// Not built yet: these do nothing.
void ShowFieldStandings(Game&) {}

}  // namespace tw
