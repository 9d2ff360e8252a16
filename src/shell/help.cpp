#include "shell/help.h"

namespace tw {

// Not built yet: these do nothing.
void ShowCommandReference(Game&) {}
void ShowAbout(Game&) {}
void BossScreen(Game&) {}

}  // namespace tw
