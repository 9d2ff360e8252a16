#include "lake/contour_map.h"

namespace tw {

// Not built yet: these do nothing.
void ShowContourMap(Game&) {}

}  // namespace tw
