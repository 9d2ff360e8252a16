#include "tournament/weigh_in.h"

namespace tw {

// Not built yet: these do nothing.
void WeighIn(Game&) {}
void DrawStatusLine(Game&) {}

}  // namespace tw
