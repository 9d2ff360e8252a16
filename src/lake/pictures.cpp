#include "lake/pictures.h"

namespace tw {

// Not built yet: these do nothing.
void ShowTitlePicture(Game&) {}

}  // namespace tw
