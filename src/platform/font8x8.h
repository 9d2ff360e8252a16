// Part of Tarnwick, under the MIT licence (see LICENSE).
// The 8x8 bitmap font of the default text style: printable ASCII plus the
// PC characters the game prints (the four arrows and the degree sign) and
// the code-page letters a name may hold (é, Ü, ñ, ß, ...).
#pragma once

#include <array>
#include <cstdint>

namespace tw {

constexpr int kFont8x8Size = 8;

// Eight rows, top first; the most significant bit is the leftmost pixel.
using Glyph8x8 = std::array<uint8_t, kFont8x8Size>;

// The glyph of a character code; codes without a glyph give a blank one.
const Glyph8x8& Font8x8Glyph(uint8_t code);

}  // namespace tw
