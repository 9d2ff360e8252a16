#include "shell/entry.h"

namespace tw {

// Until the setup screen and the entry form exist, the day runs with the
// setup's start values and these names.
void RunFirstEntry(Game& g) {
  g.state.angler(Angler::Main).name = "Angler One";
  g.state.angler(Angler::Partner).name = "Angler Two";
  g.state.boat.driftAllowed = g.state.setup.skill == '2';
}

void ChangeLake(Game&) {}

}  // namespace tw
