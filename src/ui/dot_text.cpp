#include "ui/dot_text.h"

#include <cctype>

namespace tw {

namespace {

constexpr int kFirstCode = 32;
constexpr int kGlyphCount = 64;  // codes 32..95
constexpr int kAdvance = 6;

// Each glyph drawn as five rows of five pixels, "#" set and "." clear.
constexpr const char* kGlyphArt[kGlyphCount] = {
    "..... ..... ..... ..... .....",  // space
    "..#.. ..#.. ..#.. ..... ..#..",  // !
    ".#.#. .#.#. ..... ..... .....",  // "
    ".#.#. ##### .#.#. ##### .#.#.",  // #
    ".#### #.#.. .###. ..#.# ####.",  // $
    "##..# ##.#. ..#.. .#.## #..##",  // %
    ".##.. #..#. .##.# #..#. .##.#",  // &
    "..#.. ..#.. ..... ..... .....",  // '
    "...#. ..#.. ..#.. ..#.. ...#.",  // (
    ".#... ..#.. ..#.. ..#.. .#...",  // )
    "#.#.# .###. ##### .###. #.#.#",  // *
    "..... ..#.. .###. ..#.. .....",  // +
    "..... ..... ..... ..#.. .#...",  // ,
    "..... ..... .###. ..... .....",  // -
    "..... ..... ..... ..... ..#..",  // .
    "....# ...#. ..#.. .#... #....",  // /
    ".###. #..## #.#.# ##..# .###.",  // 0
    "..#.. .##.. ..#.. ..#.. .###.",  // 1
    ".###. #...# ..##. .#... #####",  // 2
    "####. ....# .###. ....# ####.",  // 3
    "#..#. #..#. ##### ...#. ...#.",  // 4
    "##### #.... ####. ....# ####.",  // 5
    ".###. #.... ####. #...# .###.",  // 6
    "##### ...#. ..#.. .#... .#...",  // 7
    ".###. #...# .###. #...# .###.",  // 8
    ".###. #...# .#### ....# .###.",  // 9
    "..... ..#.. ..... ..#.. .....",  // :
    "..... ..#.. ..... ..#.. .#...",  // ;
    "...#. ..#.. .#... ..#.. ...#.",  // <
    "..... ##### ..... ##### .....",  // =
    ".#... ..#.. ...#. ..#.. .#...",  // >
    ".###. #...# ..##. ..... ..#..",  // ?
    ".###. #.### #.##. #.... .###.",  // @
    "..#.. .#.#. #...# ##### #...#",  // A
    "####. #...# ####. #...# ####.",  // B
    ".#### #.... #.... #.... .####",  // C
    "####. #...# #...# #...# ####.",  // D
    "##### #.... ####. #.... #####",  // E
    "##### #.... ####. #.... #....",  // F
    ".#### #.... #..## #...# .###.",  // G
    "#...# #...# ##### #...# #...#",  // H
    ".###. ..#.. ..#.. ..#.. .###.",  // I
    "..### ...#. ...#. #..#. .##..",  // J
    "#..#. #.#.. ##... #.#.. #..#.",  // K
    "#.... #.... #.... #.... #####",  // L
    "#...# ##.## #.#.# #...# #...#",  // M
    "#...# ##..# #.#.# #..## #...#",  // N
    ".###. #...# #...# #...# .###.",  // O
    "####. #...# ####. #.... #....",  // P
    ".###. #...# #.#.# #..#. .##.#",  // Q
    "####. #...# ####. #.#.. #..##",  // R
    ".#### #.... .###. ....# ####.",  // S
    "##### ..#.. ..#.. ..#.. ..#..",  // T
    "#...# #...# #...# #...# .###.",  // U
    "#...# #...# #...# .#.#. ..#..",  // V
    "#...# #...# #.#.# ##.## #...#",  // W
    "#...# .#.#. ..#.. .#.#. #...#",  // X
    "#...# .#.#. ..#.. ..#.. ..#..",  // Y
    "##### ...#. ..#.. .#... #####",  // Z
    ".###. .#... .#... .#... .###.",  // [
    "#.... .#... ..#.. ...#. ....#",  // backslash
    ".###. ...#. ...#. ...#. .###.",  // ]
    "..#.. .#.#. #...# ..... .....",  // ^
    "..... ..... ..... ..... #####",  // _
};

// Turns the art into row bytes; a malformed glyph stops the build.
constexpr std::array<uint8_t, 5> GlyphRows(const char* art) {
  std::array<uint8_t, 5> rows{};
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 5; ++column) {
      const char c = art[row * 6 + column];
      if (c != '#' && c != '.') throw "a glyph row is five of '#' and '.'";
      if (c == '#') rows[row] |= static_cast<uint8_t>(1 << (4 - column));
    }
    if (art[row * 6 + 5] != (row == 4 ? '\0' : ' ')) throw "a glyph is five rows";
  }
  return rows;
}

constexpr std::array<std::array<uint8_t, 5>, kGlyphCount> BuildGlyphs() {
  std::array<std::array<uint8_t, 5>, kGlyphCount> glyphs{};
  for (int i = 0; i < kGlyphCount; ++i) glyphs[i] = GlyphRows(kGlyphArt[i]);
  return glyphs;
}

constexpr auto kGlyphs = BuildGlyphs();

}  // namespace

std::array<uint8_t, 5> DotGlyph(int code) {
  if (code < kFirstCode || code >= kFirstCode + kGlyphCount) return {};
  return kGlyphs[code - kFirstCode];
}

void DrawDotText(Game& g, int x, int y, int colour, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int code = std::toupper(static_cast<unsigned char>(text[i]));
    const std::array<uint8_t, 5> rows = DotGlyph(code);
    const int left = x + kAdvance * static_cast<int>(i);
    for (int d = 0; d < 5; ++d)
      for (int column = 0; column < 5; ++column)
        if (rows[d] & (1 << (4 - column))) g.gfx.putPixel(left + column, y + d - 5, colour);
  }
}

}  // namespace tw
