#include "fishing/fish_formula.h"

namespace tw {

// Not built yet: these do nothing.
void FishFormula(Game&) {}

}  // namespace tw
