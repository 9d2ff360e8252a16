#include "fishing/casting.h"

namespace tw {

// Not built yet: these do nothing.
void CastCommand(Game&, Angler) {}

}  // namespace tw
