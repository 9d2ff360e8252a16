// Part of Tarnwick, under the MIT licence (see LICENSE).
// BIG BERTHA, the largest fish in the lake: the announcement when an angler
// lands her, and her certificate on the printer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"

namespace tw {

// The angler landed BIG BERTHA: the announcement and, on P, the printed
// certificate.
void AwardBigBertha(Game& g, Angler who);
// The certificate's lines, dated as the records are.
std::vector<std::string> BigBerthaCertificate(const GameState& s, Angler who,
                                              std::string_view date);

}  // namespace tw
