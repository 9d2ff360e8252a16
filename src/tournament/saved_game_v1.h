// Part of Tarnwick, under the MIT licence (see LICENSE).
// Reading the saved games of format 1, the first one Tarnwick wrote.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "platform/result.h"

namespace tw {

// A format-1 header's mark of the record's layout and the record's length:
// those of the build that wrote format 1.
constexpr uint32_t kFormat1LayoutMark = 0x230978CA;
constexpr size_t kFormat1RecordSize = 53664;

// A format-1 record's fields into today's state (the fields it lacks at
// their start values), or the reason it cannot be. The values are judged
// afterwards, as those of any save.
Status DecodeFormat1Record(std::string_view record, GameState& out);

}  // namespace tw
