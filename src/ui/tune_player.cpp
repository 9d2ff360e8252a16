#include "ui/tune_player.h"

namespace tw {

void InitTunePlayer(Game& g) {
  g.platform.speaker.setTickHandler([] {});
}

}  // namespace tw
