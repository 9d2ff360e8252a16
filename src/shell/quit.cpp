#include "shell/quit.h"

#include <cctype>

#include "ui/messages.h"
#include "ui/tune_player.h"

namespace tw {

void ConfirmQuit(Game& g) {
  // After the last weigh-in the players have already said they are done.
  if (!g.state.tournament.weighedIn) {
    ShowMessage(g, {"Are you sure you want to QUIT? <Y/N>"}, WaitMode::Key);
    if (std::toupper(g.state.screen.lastKey) != 'Y') return;
  }
  PlayTune(g, kStopTune, 1);
  g.platform.speaker.silence();
  g.platform.leaveGraphics();
  g.platform.consoleWrite("                   Be a sport! Support CATCH & RELEASE!\n\n");
  throw ProgramExit{0};
}

}  // namespace tw
