#include "fishing/strike.h"

namespace tw {

// Not built yet: the lake holds no fish and none strikes.
void StockLake(Game&) {}
void StrikeTest(Game& g, Angler who) { g.angler(who).strikeFlag = false; }

}  // namespace tw
