#include "boat/drift.h"

namespace tw {

// Not built yet: this does nothing.
void CheckDrift(Game&) {}

}  // namespace tw
