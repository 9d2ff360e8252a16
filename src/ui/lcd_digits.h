// Part of Tarnwick, under the MIT licence (see LICENSE).
// The 14-row digit font of the depth finder's readouts, drawn like the
// segments of a liquid-crystal display.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/game.h"

namespace tw {

constexpr int kLcdRows = 14;

// The glyph of a character: 14 rows, top first; bits 9..0 are the ten pixel
// columns from left to right. Only "-", ".", "0".."9" and ":" have one.
std::array<uint16_t, kLcdRows> LcdGlyph(char c);

// The text 14 pixels a character from x, in the 14 rows ending at y.
void DrawLcdDigits(Game& g, int x, int y, int colour, std::string_view text);

}  // namespace tw
