#include "lake/map_view.h"

namespace tw {

// Not built yet: these do nothing.
void ScrollMap(Game&, char) {}
void LocateWeighInFlag(Game&) {}
void DrawMapArea(Game&) {}

}  // namespace tw
