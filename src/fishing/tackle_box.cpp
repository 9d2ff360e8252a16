#include "fishing/tackle_box.h"

namespace tw {

// Not built yet: these do nothing.
void TackleBox(Game&, Angler) {}
void ResetTackleBox(Game&) {}

}  // namespace tw
