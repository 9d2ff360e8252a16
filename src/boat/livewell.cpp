#include "boat/livewell.h"

namespace tw {

// Not built yet: these do nothing.
void ToggleAerator(Game&) {}
void ShowLivewell(Game&, Angler) {}

}  // namespace tw
