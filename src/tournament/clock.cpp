#include "tournament/clock.h"

namespace tw {

// Not built yet: these do nothing.
void ChargeTime(Game&, Angler) {}
void DrawClock(Game&, Angler) {}
void DrawReadouts(Game&) {}
void ShowDayTitle(Game&) {}

}  // namespace tw
