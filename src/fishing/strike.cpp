#include "fishing/strike.h"

namespace tw {

// Not built yet: these do nothing.
void StockLake(Game&) {}

}  // namespace tw
