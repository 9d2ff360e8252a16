#include "fishing/snags.h"

#include "fishing/tackle.h"

namespace tw {

// The cost of the bait in use is kept up to date; the terrain and bottom
// tests that hang the lure up are not built yet, so nothing snags.
void SnagCheck(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  a.baitCost = BaitCost(a.drawer);
  a.castAborted = false;
}

}  // namespace tw
