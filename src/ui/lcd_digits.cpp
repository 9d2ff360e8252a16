// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "ui/lcd_digits.h"

namespace tw {

namespace {

constexpr int kColumns = 10;
constexpr int kAdvance = 14;

// A run of columns (1..10 from the left) as row bits.
constexpr uint16_t Columns(int first, int last) {
  uint16_t bits = 0;
  for (int c = first; c <= last; ++c) bits |= static_cast<uint16_t>(1 << (kColumns - c));
  return bits;
}

// The seven bars, two pixels thick. The horizontal bars stop short of the
// outer columns and the uprights short of the top and bottom bars' rows,
// which cuts a 2 x 2 notch out of each outer corner.
enum Segment : uint8_t {
  kTop = 1,
  kUpperLeft = 2,
  kUpperRight = 4,
  kMiddle = 8,
  kLowerLeft = 16,
  kLowerRight = 32,
  kBottom = 64,
};

constexpr uint8_t kDigitSegments[10] = {
    kTop | kUpperLeft | kUpperRight | kLowerLeft | kLowerRight | kBottom,            // 0
    kUpperRight | kLowerRight,                                                       // 1
    kTop | kUpperRight | kMiddle | kLowerLeft | kBottom,                             // 2
    kTop | kUpperRight | kMiddle | kLowerRight | kBottom,                            // 3
    kUpperLeft | kUpperRight | kMiddle | kLowerRight,                                // 4
    kTop | kUpperLeft | kMiddle | kLowerRight | kBottom,                             // 5
    kTop | kUpperLeft | kMiddle | kLowerLeft | kLowerRight | kBottom,                // 6
    kTop | kUpperRight | kLowerRight,                                                // 7
    kTop | kUpperLeft | kUpperRight | kMiddle | kLowerLeft | kLowerRight | kBottom,  // 8
    kTop | kUpperLeft | kUpperRight | kMiddle | kLowerRight | kBottom,               // 9
};

using Glyph = std::array<uint16_t, kLcdRows>;

// Rows are 1..14 from the top: bars in rows 1-2, 6-7 and 13-14, the upper
// uprights in rows 3..6 and the lower ones in rows 7..12, so an upright
// meets the middle bar.
constexpr void Fill(Glyph& g, int firstRow, int lastRow, uint16_t bits) {
  for (int r = firstRow; r <= lastRow; ++r) g[r - 1] |= bits;
}

constexpr Glyph DigitGlyph(uint8_t segments) {
  Glyph g{};
  const uint16_t bar = Columns(3, 8), left = Columns(1, 2), right = Columns(9, 10);
  if (segments & kTop) Fill(g, 1, 2, bar);
  if (segments & kUpperLeft) Fill(g, 3, 6, left);
  if (segments & kUpperRight) Fill(g, 3, 6, right);
  if (segments & kMiddle) Fill(g, 6, 7, bar);
  if (segments & kLowerLeft) Fill(g, 7, 12, left);
  if (segments & kLowerRight) Fill(g, 7, 12, right);
  if (segments & kBottom) Fill(g, 13, 14, bar);
  return g;
}

constexpr std::array<Glyph, 128> BuildTable() {
  std::array<Glyph, 128> table{};
  for (int d = 0; d < 10; ++d) table['0' + d] = DigitGlyph(kDigitSegments[d]);
  Fill(table['-'], 6, 7, Columns(1, 9));
  Fill(table['.'], 13, 14, Columns(1, 2));
  Fill(table[':'], 3, 4, Columns(1, 2));
  Fill(table[':'], 12, 13, Columns(1, 2));
  return table;
}

constexpr auto kGlyphs = BuildTable();

}  // namespace

Glyph LcdGlyph(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < kGlyphs.size() ? kGlyphs[code] : Glyph{};
}

void DrawLcdDigits(Game& g, int x, int y, int colour, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const Glyph glyph = LcdGlyph(text[i]);
    const int left = x + kAdvance * static_cast<int>(i);
    for (int j = 1; j <= kLcdRows; ++j)
      for (int c = 1; c <= kColumns; ++c)
        if (glyph[j - 1] & (1 << (kColumns - c)))
          g.gfx.putPixel(left + c - 1, y + j - kLcdRows, colour);
  }
}

}  // namespace tw
