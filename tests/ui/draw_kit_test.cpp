// Part of Tarnwick, under the MIT licence (see LICENSE).
// Buttons, framed boxes, the two bitmap fonts and the number texts.
#include "ui/draw_kit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/codepage437.h"
#include "scripted_game.h"
#include "ui/dot_text.h"
#include "ui/lcd_digits.h"
#include "ui/number_text.h"

namespace tw::testing {
namespace {

TEST(DrawKit, FramedBoxIsABarWithAFrameInside) {
  ScriptedUi ui;
  FramedBox(ui.g(), 300, 70, 564, 330, 3, 15);
  EXPECT_EQ(ui.pixel(300, 70), 3);
  EXPECT_EQ(ui.pixel(564, 330), 3);
  EXPECT_EQ(ui.pixel(303, 72), 15);
  EXPECT_EQ(ui.pixel(561, 328), 15);
  EXPECT_EQ(ui.pixel(302, 72), 3);
  EXPECT_EQ(ui.pixel(304, 73), 3);
  EXPECT_EQ(ui.pixel(565, 330), 0);
}

// Around the face (100, 100)..(120, 110) with depth 2, light 15 and shadow 8.
TEST(DrawKit, EachBevelTypeLightsItsOwnSides) {
  constexpr int x1 = 100, y1 = 100, x2 = 120, y2 = 110, mx = 110, my = 105;
  struct Case {
    int type;
    int left, top, right, bottom;  // the middle of each side, one ring out
    int tl, tr, bl, br;            // each corner, one ring out
  };
  const Case cases[] = {
      {1, 15, 8, 8, 15, 8, 0, 7, 8},  // light left and bottom
      {2, 15, 15, 8, 8, 7, 8, 8, 0},  // light left and top: the raised button
      {3, 8, 8, 15, 15, 0, 8, 8, 7},  // light right and bottom
      {4, 8, 15, 15, 8, 8, 7, 0, 8},  // light right and top
      {0, 0, 0, 0, 0, 0, 0, 0, 0},    // the face alone
  };
  for (const Case& c : cases) {
    ScriptedUi ui;
    SCOPED_TRACE(c.type);
    ui.g().gfx.setColor(12);
    DrawButton(ui.g(), x1, y1, x2, y2, 7, c.type, 2, 15, 8);
    EXPECT_EQ(ui.g().gfx.getColor(), 12);
    EXPECT_EQ(ui.pixel(mx, my), 7);
    EXPECT_EQ(ui.pixel(x1 - 1, my), c.left);
    EXPECT_EQ(ui.pixel(mx, y1 - 1), c.top);
    EXPECT_EQ(ui.pixel(x2 + 1, my), c.right);
    EXPECT_EQ(ui.pixel(mx, y2 + 1), c.bottom);
    EXPECT_EQ(ui.pixel(x1 - 1, y1 - 1), c.tl);
    EXPECT_EQ(ui.pixel(x2 + 1, y1 - 1), c.tr);
    EXPECT_EQ(ui.pixel(x1 - 1, y2 + 1), c.bl);
    EXPECT_EQ(ui.pixel(x2 + 1, y2 + 1), c.br);
    // Depth 2 is three rings: the face's own edge and two outside it.
    EXPECT_EQ(ui.pixel(x1 - 2, my), c.left);
    EXPECT_EQ(ui.pixel(x1, my), c.type == 0 ? 7 : c.left);
    EXPECT_EQ(ui.pixel(x1 - 3, my), 0);
  }
}

TEST(DrawKit, PressButtonFlashesAndRaisesTheBevelAgain) {
  ScriptedUi ui;
  DrawButton(ui.g(), 100, 100, 120, 110, 7, 2, 2, 14, 1);
  const uint64_t start = ui.now();
  PressButton(ui.g(), 100, 100, 120, 110, 2, 2, 7);
  EXPECT_EQ(ui.now() - start, 150u);
  EXPECT_EQ(ui.pixel(99, 105), 15);
  EXPECT_EQ(ui.pixel(121, 105), 8);
  EXPECT_EQ(ui.pixel(121, 111), 0);  // the corner lines again
  EXPECT_EQ(ui.pixel(99, 99), 7);
}

TEST(DrawKit, ButtonLabelIsCentredAndKeepsTheCallersColour) {
  ScriptedUi ui;
  Graphics& gfx = ui.g().gfx;
  gfx.setColor(9);
  ButtonLabel(ui.g(), 100, 100, 140, 120, 4, "OK");
  EXPECT_EQ(gfx.getColor(), 9);
  // "OK" is 16 x 8 pixels around the midpoint (120, 110).
  int inside = 0, outside = 0;
  for (int y = 95; y <= 125; ++y)
    for (int x = 95; x <= 145; ++x) {
      const bool in = x >= 112 && x <= 127 && y >= 106 && y <= 113;
      (in ? inside : outside) += ui.pixel(x, y) == 4;
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

std::string DrawnRows(ScriptedUi& ui, int x, int y) {
  std::string rows;
  for (int r = y - 5; r < y; ++r) {
    for (int c = x; c < x + 5; ++c) rows += ui.pixel(c, r) ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

TEST(DotText, DrawsCapitalsInTheFiveRowsAboveY) {
  const std::string a = "..#..\n.#.#.\n#...#\n#####\n#...#\n";
  ScriptedUi ui;
  DrawDotText(ui.g(), 20, 40, 14, "Aa A");
  EXPECT_EQ(DrawnRows(ui, 20, 40), a);
  EXPECT_EQ(DrawnRows(ui, 26, 40), a);  // lower case as a capital
  EXPECT_EQ(DrawnRows(ui, 32, 40), ".....\n.....\n.....\n.....\n.....\n");  // the space
  EXPECT_EQ(DrawnRows(ui, 38, 40), a);
  EXPECT_EQ(ui.pixel(22, 35), 14);
  int below = 0;
  for (int x = 0; x < 100; ++x) below += ui.pixel(x, 40) != 0;
  EXPECT_EQ(below, 0);
}

TEST(DotText, EveryCodeFrom33To95HasItsOwnGlyph) {
  std::set<std::array<uint8_t, 5>> seen;
  for (int code = 33; code <= 95; ++code) {
    auto glyph = DotGlyph(code);
    EXPECT_NE(glyph, (std::array<uint8_t, 5>{})) << char(code);
    EXPECT_TRUE(seen.insert(glyph).second) << char(code) << " looks like another glyph";
  }
  EXPECT_EQ(DotGlyph(' '), (std::array<uint8_t, 5>{}));
  EXPECT_EQ(DotGlyph('a'), (std::array<uint8_t, 5>{}));  // only DrawDotText upper-cases
}

std::string DrawnRow(ScriptedUi& ui, int x, int y) {
  std::string row;
  for (int c = x; c < x + 5; ++c) row += ui.pixel(c, y) ? '#' : '.';
  return row;
}

// Names may hold accented letters: the dot font draws the plain capital with
// its accent in the free row above, a cedilla in the free row below.
TEST(DotText, AccentedLettersAreCapitalsWithTheirMarks) {
  struct Case {
    const char* text;  // code page 437
    const char* rows;
    const char* above;
    const char* below;
  };
  const char* e = "#####\n#....\n####.\n#....\n#####\n";
  const Case cases[] = {
      {"\x82", e, "...#.", "....."},                                      // é
      {"\x90", e, "...#.", "....."},                                      // É
      {"\x89", e, ".#.#.", "....."},                                      // ë, no capital
      {"\x87", ".####\n#....\n#....\n#....\n.####\n", ".....", "..#.."},  // ç
      {"\xA4", "#...#\n##..#\n#.#.#\n#..##\n#...#\n", ".###.", "....."},  // ñ
      {"\x91", ".####\n#.#..\n####.\n#.#..\n#.###\n", ".....", "....."},  // æ as Æ
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    ScriptedUi ui;
    DrawDotText(ui.g(), 20, 40, 14, std::string("A") + c.text);
    EXPECT_EQ(DrawnRows(ui, 26, 40), c.rows);
    EXPECT_EQ(DrawnRow(ui, 26, 34), c.above);
    EXPECT_EQ(DrawnRow(ui, 26, 40), c.below);
    EXPECT_EQ(DrawnRow(ui, 20, 34), ".....");  // the plain A beside it has no mark
  }
  // No typeable letter is left blank.
  for (int code = 128; code < 256; ++code) {
    if (TypeableCp437(Cp437ToUnicode(uint8_t(code))) != uint8_t(code)) continue;
    EXPECT_NE(DotGlyph(Cp437Upper(uint8_t(code))), (std::array<uint8_t, 5>{})) << code;
  }
}

std::array<uint16_t, kLcdRows> Rows(std::initializer_list<std::pair<int, uint16_t>> rows) {
  std::array<uint16_t, kLcdRows> out{};
  for (auto [row, bits] : rows) out[row - 1] = bits;
  return out;
}

TEST(LcdDigits, PunctuationSitsWhereTheSegmentsDo) {
  EXPECT_EQ(LcdGlyph('-'), Rows({{6, 0x3FE}, {7, 0x3FE}}));  // columns 1..9
  EXPECT_EQ(LcdGlyph('.'), Rows({{13, 0x300}, {14, 0x300}}));
  EXPECT_EQ(LcdGlyph(':'), Rows({{3, 0x300}, {4, 0x300}, {12, 0x300}, {13, 0x300}}));
  EXPECT_EQ(LcdGlyph('A'), Rows({}));
}

TEST(LcdDigits, DigitsAreTwoPixelBarsWithNotchedCorners) {
  const auto eight = LcdGlyph('8');
  for (int row : {1, 2, 13, 14}) EXPECT_EQ(eight[row - 1], 0x0FC) << row;  // notched bars
  for (int row : {3, 5, 8, 12}) EXPECT_EQ(eight[row - 1], 0x303) << row;   // uprights
  for (int row : {6, 7}) EXPECT_EQ(eight[row - 1], 0x3FF) << row;          // the middle
  std::set<std::array<uint16_t, kLcdRows>> seen;
  for (char d = '0'; d <= '9'; ++d) {
    const auto glyph = LcdGlyph(d);
    EXPECT_TRUE(seen.insert(glyph).second) << d;
    for (int row = 0; row < kLcdRows; ++row) EXPECT_EQ(glyph[row] & ~eight[row], 0) << d;
  }
  auto one = Rows({});
  for (int row = 3; row <= 12; ++row) one[row - 1] = 0x003;
  EXPECT_EQ(LcdGlyph('1'), one);
}

TEST(LcdDigits, DrawsFourteenPixelsAPieceInTheRowsEndingAtY) {
  ScriptedUi ui;
  DrawLcdDigits(ui.g(), 100, 50, 10, "- 8");
  EXPECT_EQ(ui.pixel(100, 42), 10);  // "-": row 6 is y - 8, column 1
  EXPECT_EQ(ui.pixel(108, 43), 10);  // column 9 of row 7
  EXPECT_EQ(ui.pixel(109, 43), 0);
  EXPECT_EQ(ui.pixel(130, 37), 10);  // "8" at x + 28: its top bar from column 3
  EXPECT_EQ(ui.pixel(130, 50), 10);  // and its bottom bar on y itself
  EXPECT_EQ(ui.pixel(130, 51), 0);
  int space = 0;
  for (int x = 114; x < 128; ++x)
    for (int y = 37; y <= 50; ++y) space += ui.pixel(x, y) != 0;
  EXPECT_EQ(space, 0);
}

TEST(NumberText, IntegersAndFixedPointReals) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(7), "7");
  EXPECT_EQ(IntToText(-45), "-45");
  EXPECT_EQ(IntToText(21600), "21600");
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {3.14159, 5, 2, " 3.14"},
      {12.5, 1, 2, "12.50"},
      {18.61, 2, 2, "18.61"},
      {0.0, 4, 1, " 0.0"},
      {7.0, 0, 0, "7"},
      {2.6, 3, 0, "  3"},
      {-1.75, 6, 1, "  -1.8"},
      {100.0, 5, 1, "100.0"},
      {9998.0 / 100, 5, 1, "100.0"},  // a day's battery: 9998 units show as 100.0 %
  };
  for (const Case& c : cases)
    EXPECT_EQ(RealToText(c.value, c.width, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace tw::testing
