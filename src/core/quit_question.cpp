// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "core/quit_question.h"

namespace tw {

void AskToQuit(Game& g) {
  if (g.shell.confirmQuit == nullptr) throw ProgramExit{0};
  g.shell.confirmQuit(g);
}

}  // namespace tw
