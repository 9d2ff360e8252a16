#include "boat/anchor.h"

namespace tw {

// Not built yet: these do nothing.
void ToggleJacket(Game&, Angler) {}
void ToggleAnchor(Game&) {}

}  // namespace tw
