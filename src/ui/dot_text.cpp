// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "ui/dot_text.h"

#include <iterator>

#include "platform/codepage437.h"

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

// The characters beyond ASCII that are no plain letter with an accent;
// æ is drawn as its capital.
struct ExtraArt {
  uint8_t code;
  const char* art;
};
constexpr ExtraArt kExtraArt[] = {
    {0x92, ".#### #.#.. ####. #.#.. #.###"},  // Æ
    {0x9B, "..#.. .###. #.#.. .###. ..#.."},  // ¢
    {0x9C, "..##. .#... ###.. .#... ####."},  // £
    {0x9D, "#...# .#.#. ##### ..#.. ..#.."},  // ¥
    {0x9F, "...## ..#.. .###. ..#.. ##..."},  // ƒ
    {0xA6, ".##.. #.#.. .##.. ..... ###.."},  // ª
    {0xA7, ".#... #.#.. .#... ..... ###.."},  // º
    {0xE1, ".##.. #..#. #.#.. #..#. #.##."},  // ß
};
constexpr size_t kExtraCount = std::size(kExtraArt);

// An accent takes the free row above the letter, a cedilla the one below:
// the lines of the tightest lists are six rows apart, so neither touches a
// neighbouring line.
constexpr const char* kAccentArt[] = {
    ".....",  // none
    "...#.",  // acute
    ".#...",  // grave
    "..#..",  // circumflex
    ".#.#.",  // diaeresis
    "..#..",  // ring
    ".###.",  // tilde
    "..#..",  // cedilla, below
};

constexpr uint8_t RowBits(const char* art) {
  uint8_t row = 0;
  for (int column = 0; column < 5; ++column) {
    if (art[column] != '#' && art[column] != '.') throw "a glyph row is five of '#' and '.'";
    if (art[column] == '#') row |= static_cast<uint8_t>(1 << (4 - column));
  }
  return row;
}

// Turns the art into row bytes; a malformed glyph stops the build.
constexpr std::array<uint8_t, 5> GlyphRows(const char* art) {
  std::array<uint8_t, 5> rows{};
  for (int row = 0; row < 5; ++row) {
    rows[row] = RowBits(art + row * 6);
    if (art[row * 6 + 5] != (row == 4 ? '\0' : ' ')) throw "a glyph is five rows";
  }
  return rows;
}

template <size_t Count, typename ArtOf>
constexpr std::array<std::array<uint8_t, 5>, Count> BuildGlyphs(ArtOf artOf) {
  std::array<std::array<uint8_t, 5>, Count> glyphs{};
  for (size_t i = 0; i < Count; ++i) glyphs[i] = GlyphRows(artOf(i));
  return glyphs;
}

constexpr auto kGlyphs = BuildGlyphs<kGlyphCount>([](size_t i) { return kGlyphArt[i]; });
constexpr auto kExtraGlyphs = BuildGlyphs<kExtraCount>([](size_t i) { return kExtraArt[i].art; });

constexpr std::array<uint8_t, std::size(kAccentArt)> BuildAccentRows() {
  std::array<uint8_t, std::size(kAccentArt)> rows{};
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = RowBits(kAccentArt[i]);
  return rows;
}
constexpr auto kAccentRows = BuildAccentRows();
static_assert(kAccentRows.size() == static_cast<size_t>(Accent::Cedilla) + 1);

// The mark drawn with a character: in the row above it, or below for a
// cedilla.
struct DotMark {
  uint8_t above = 0, below = 0;
};
DotMark MarkOf(int code) {
  if (code < 128 || code > 255) return {};
  const LetterParts parts = Cp437LetterParts(static_cast<uint8_t>(code));
  const uint8_t row = kAccentRows[static_cast<size_t>(parts.accent)];
  if (parts.accent == Accent::Cedilla) return {0, row};
  return {row, 0};
}

}  // namespace

std::array<uint8_t, 5> DotGlyph(int code) {
  if (code >= kFirstCode && code < kFirstCode + kGlyphCount) return kGlyphs[code - kFirstCode];
  if (code < 128 || code > 255) return {};
  const LetterParts parts = Cp437LetterParts(static_cast<uint8_t>(code));
  if (parts.base != 0) return DotGlyph(Cp437Upper(static_cast<uint8_t>(parts.base)));
  for (size_t i = 0; i < kExtraCount; ++i)
    if (kExtraArt[i].code == code) return kExtraGlyphs[i];
  return {};
}

void DrawDotText(Game& g, int x, int y, int colour, std::string_view text) {
  auto drawRow = [&](int left, int pixelY, uint8_t bits) {
    for (int column = 0; column < 5; ++column)
      if (bits & (1 << (4 - column))) g.gfx.putPixel(left + column, pixelY, colour);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const int code = Cp437Upper(static_cast<uint8_t>(text[i]));
    const int left = x + kAdvance * static_cast<int>(i);
    const std::array<uint8_t, 5> rows = DotGlyph(code);
    for (int d = 0; d < 5; ++d) drawRow(left, y + d - 5, rows[d]);
    const DotMark mark = MarkOf(code);
    drawRow(left, y - 6, mark.above);
    drawRow(left, y, mark.below);
  }
}

}  // namespace tw
