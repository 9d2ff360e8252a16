#include "shell/quit.h"

#include "ui/tune_player.h"

namespace tw {

// The question itself comes with the message box; until then a quit request
// is taken as confirmed, so the window can always be closed.
void ConfirmQuit(Game& g) {
  g.platform.speaker.silence();
  throw ProgramExit{0};
}

}  // namespace tw
