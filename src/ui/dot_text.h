// Part of Tarnwick, under the MIT licence (see LICENSE).
// The 5 x 5 dot font of the small hints and the command reference.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/game.h"

namespace tw {

// The glyph of a character code 32..95: five rows, top first; bit 4 is the
// leftmost pixel. Beyond ASCII, the typeable letters of the character set:
// an accented one as its plain capital (é and É as E; the accent is drawn
// apart), Æ, ß and the signs with glyphs of their own. Other codes have an
// empty glyph.
std::array<uint8_t, 5> DotGlyph(int code);

// The text upper-cased, 6 pixels a character from x, in the five rows above
// y (y - 5 .. y - 1); an accent in the row above them, a cedilla in row y.
void DrawDotText(Game& g, int x, int y, int colour, std::string_view text);

}  // namespace tw
