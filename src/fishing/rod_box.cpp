#include "fishing/rod_box.h"

namespace tw {

// Not built yet: these do nothing.
void RodBox(Game&, Angler) {}
void ResetRodBox(Game&) {}

}  // namespace tw
