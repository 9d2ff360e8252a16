#include "shell/setup_screen.h"

namespace tw {

// Not built yet: these do nothing.
void ReadSetupChoices(Game&) {}

}  // namespace tw
