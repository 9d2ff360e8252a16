// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/codepage437.h"
#include "platform/font8x8.h"
#include "platform/triplex.h"

namespace tw {
namespace {

// Draws with Graphics into an in-memory Framebuffer and reads the palette indices back, so results
// are checked pixel by pixel without a window. Each TEST_F gets a fresh fb and g; what is set
// through g, such as colour, fill style and viewport, lasts until it is changed, so the order of
// calls inside a test matters. The helpers at() and count() use screen coordinates, while g takes
// coordinates relative to its viewport. The remaining tests look at the two fonts' glyph data and
// at the conversion to ARGB through the palette.
constexpr std::array<uint8_t, 8> kCloseDot = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

// Gives the expected pattern bit at a screen position. The low three bits of y pick the row and
// bit 7 is the leftmost column: at (10, 2) the row is 0x22, shifted right by 5, which gives 1.
bool CloseDotBit(int x, int y) { return (kCloseDot[y & 7] >> (7 - (x & 7))) & 1; }

class GraphicsTest : public ::testing::Test {
 protected:
  Framebuffer fb;
  Graphics g{fb};

  // Indexes rows before columns and takes no account of the viewport. The page stays 0 unless the
  // caller names another, even after setActivePage.
  int at(int x, int y, int page = 0) const { return fb.pages[page][y][x]; }

  // Both corners are inclusive. When the whole-page count equals the count inside the expected
  // area, nothing is missing and nothing has spilled over.
  int count(int colour, int x1 = 0, int y1 = 0, int x2 = kScreenWidth - 1,
            int y2 = kScreenHeight - 1) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += at(x, y) == colour;
    }
    return n;
  }

  // Bounding box of all non-zero pixels of the active page.
  struct Box {
    // Starts inside out, so that the first pixel found sets all four edges through min and max. A
    // blank page leaves x2 and y2 at -1.
    int x1 = kScreenWidth, y1 = kScreenHeight, x2 = -1, y2 = -1;
  };
  Box ink() const {
    Box b;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (!fb.pages[fb.activePage][y][x]) continue;
        b = {std::min(b.x1, x), std::min(b.y1, y), std::max(b.x2, x), std::max(b.y2, y)};
      }
    }
    return b;
  }

  // A page of mixed colours so that copies, XORs and fills have something
  // to differ from.
  void paintNoise() {
    for (int y = 0; y < kScreenHeight; ++y) {
      // 7 and 16 share no factor, so 16 neighbours in a row hold the 16 colours once each. Writing
      // straight to the page leaves changeCount alone.
      for (int x = 0; x < kScreenWidth; ++x) fb.pages[0][y][x] = uint8_t((x * 7 + y * 3) % 16);
    }
  }
};

// The low three bits add 0xAA to blue, green and red, the next three add 0x55 in the same order.
// 20 is binary 010100: red gets 0xAA and green 0x55, giving 0xAA5500.
TEST(Palette, SixBitValuesGiveEgaColours) {
  struct Case {
    uint8_t value;
    uint32_t rgb;
  };
  const Case cases[] = {{0, 0x000000},  {1, 0x0000AA},  {4, 0xAA0000},  {7, 0xAAAAAA},
                        {20, 0xAA5500}, {56, 0x555555}, {62, 0xFFFF55}, {63, 0xFFFFFF}};
  for (const Case& c : cases) {
    Rgb rgb = PaletteValueToRgb(c.value);
    EXPECT_EQ(uint32_t(rgb.r) << 16 | rgb.g << 8 | rgb.b, c.rgb) << int(c.value);
  }
}

TEST_F(GraphicsTest, VisiblePageIsConvertedThroughThePalette) {
  fb.pages[0][0][0] = 6;
  fb.pages[1][0][0] = 15;
  // Pixel value 6 now goes through palette entry 6 to 0xAA5500 with full alpha. Its neighbour
  // holds 0 and must come out as opaque black, not as transparent.
  fb.palette[6] = 20;
  std::vector<uint32_t> argb(kScreenWidth * kScreenHeight);
  VisiblePageToArgb(fb, argb.data());
  EXPECT_EQ(argb[0], 0xFFAA5500u);
  EXPECT_EQ(argb[1], 0xFF000000u);
  g.setVisualPage(1);
  VisiblePageToArgb(fb, argb.data());
  EXPECT_EQ(argb[0], 0xFFFFFFFFu);
}

TEST_F(GraphicsTest, EveryDrawingCallMarksTheScreenChangedOnce) {
  const Block block = g.getImage(0, 0, 3, 3);
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"putPixel", [&] { g.putPixel(1, 1, 4); }},
      {"line", [&] { g.line(0, 0, 50, 20); }},
      {"lineTo", [&] { g.lineTo(30, 30); }},
      {"rectangle", [&] { g.rectangle(5, 5, 40, 40); }},
      {"bar", [&] { g.bar(5, 5, 40, 40); }},
      {"ellipse", [&] { g.ellipse(100, 100, 0, 360, 20, 10); }},
      {"circle", [&] { g.circle(100, 100, 20); }},
      {"floodFill", [&] { g.floodFill(300, 300, 15); }},
      {"outTextXY", [&] { g.outTextXY(10, 10, "Hi"); }},
      {"outText", [&] { g.outText("Hi"); }},
      {"putImage", [&] { g.putImage(60, 60, block, kCopyPut); }},
      {"clearViewport", [&] { g.clearViewport(); }},
      {"clearDevice", [&] { g.clearDevice(); }},
      {"setPalette", [&] { g.setPalette(3, 9); }},
      {"setBkColor", [&] { g.setBkColor(2); }},
      {"setVisualPage", [&] { g.setVisualPage(1); }},
  };
  // The expected rise is exactly 1, so a compound call such as rectangle may not count once per
  // side.
  for (const auto& [name, call] : calls) {
    uint64_t before = fb.changeCount;
    call();
    EXPECT_EQ(fb.changeCount, before + 1) << name;
  }
}

TEST_F(GraphicsTest, SolidBarFillsItsInclusiveRectangleOnly) {
  g.setFillStyle(kSolidFill, 5);
  g.bar(30, 20, 10, 12);  // corners in either order
  // Columns 10 to 30 are 21 and rows 12 to 20 are 9, so 189 pixels.
  EXPECT_EQ(count(5), 21 * 9);
  EXPECT_EQ(count(5, 10, 12, 30, 20), 21 * 9);
}

TEST_F(GraphicsTest, PatternedBarIsAlignedToTheScreenAndClearsTheGaps) {
  paintNoise();
  g.setFillStyle(kCloseDotFill, 9);
  g.bar(3, 5, 20, 17);  // deliberately not on a multiple of 8
  for (int y = 5; y <= 17; ++y) {
    // The pattern follows screen coordinates, not the bar's corner. At (4, 8) the row is 0x88 and
    // its fifth bit is set, so 9 is expected; at (3, 8) the bit is clear and the noise there, 13,
    // must have become 0.
    for (int x = 3; x <= 20; ++x) ASSERT_EQ(at(x, y), CloseDotBit(x, y) ? 9 : 0) << x << "," << y;
  }
  EXPECT_EQ(at(2, 5), (2 * 7 + 5 * 3) % 16);  // outside is untouched

  g.setFillStyle(kEmptyFill, 9);
  g.bar(3, 5, 20, 17);
  EXPECT_EQ(count(0, 3, 5, 20, 17), 18 * 13);

  const std::array<uint8_t, 8> stripes = {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
  // Installs the rows and selects them as the fill, with no setFillStyle call. 0xF0 lights the
  // left four of eight pixels: x 0 to 3 on, 4 to 7 off, 8 to 11 on again.
  g.setFillPattern(stripes, 12);
  g.bar(0, 0, 15, 0);
  EXPECT_EQ(at(3, 0), 12);
  EXPECT_EQ(at(4, 0), 0);
  EXPECT_EQ(at(8, 0), 12);
}

TEST_F(GraphicsTest, RectangleDrawsTheOutline) {
  g.setColor(14);
  g.rectangle(10, 10, 20, 15);
  // Top and bottom have 11 pixels each; the sides add rows 11 to 14 only, because the corners
  // already belong to the horizontal edges. That makes 30.
  EXPECT_EQ(count(14), 2 * 11 + 2 * 4);
  for (auto [x, y] : {std::pair{10, 10}, {20, 10}, {10, 15}, {20, 15}, {15, 10}, {10, 13}}) {
    EXPECT_EQ(at(x, y), 14) << x << "," << y;
  }
  EXPECT_EQ(count(14, 11, 11, 19, 14), 0);
}

TEST_F(GraphicsTest, LinesIncludeBothEnds) {
  g.setColor(3);
  g.line(5, 5, 5, 5);
  EXPECT_EQ(count(3), 1);
  g.clearDevice();
  g.line(10, 10, 20, 15);
  // One pixel per column along the longer axis: x 10 to 20 is 11, though y moves by just 5.
  EXPECT_EQ(count(3), 11);
  EXPECT_EQ(at(10, 10), 3);
  EXPECT_EQ(at(20, 15), 3);
  g.clearDevice();
  g.moveTo(0, 0);
  g.lineTo(0, 9);
  g.lineTo(9, 9);
  // Two strokes of 10 pixels share the corner (0, 9).
  EXPECT_EQ(count(3), 19);
  EXPECT_EQ(g.getX(), 9);
  EXPECT_EQ(g.getY(), 9);
}

TEST_F(GraphicsTest, LineStylesRepeatTheirBitsFromTheStart) {
  struct Case {
    int style;
    uint16_t bits;
  };
  for (Case c : {Case{kDashedLine, 0xF8F8}, Case{kDottedLine, 0xCCCC}, Case{kCenterLine, 0xFC78},
                 Case{kUserBitLine, 0xA0F1}}) {
    g.clearDevice();
    g.setColor(9);
    g.setLineStyle(c.style, 0xA0F1, 1);
    g.line(40, 7, 0, 7);  // drawn right to left: the pattern starts at x 40
    for (int i = 0; i <= 40; ++i) {
      // Bit 15 belongs to the first pixel drawn and the pattern restarts after 16. For
      // kDashedLine, 0xF8F8, i 0 to 4 are on and 5 to 7 off, so x 35 stays 0. The user bits are
      // passed with all four styles but may show only under kUserBitLine.
      bool on = (c.bits >> (15 - i % 16)) & 1;
      ASSERT_EQ(at(40 - i, 7), on ? 9 : 0) << c.style << " pixel " << i;
    }
  }
}

TEST_F(GraphicsTest, ThickLinesAreThreePixelsWide) {
  g.setColor(2);
  g.setLineStyle(kSolidLine, 0, 3);
  g.line(10, 50, 60, 50);
  // Thickness grows across the line, not along it: the 51 columns stay 51, with one extra row on
  // either side of y 50.
  EXPECT_EQ(count(2), 3 * 51);
  EXPECT_EQ(count(2, 10, 49, 60, 51), 3 * 51);
  g.clearDevice();
  g.line(100, 10, 100, 30);
  EXPECT_EQ(count(2, 99, 10, 101, 30), 3 * 21);
}

TEST_F(GraphicsTest, XorLinesAndRectanglesVanishWhenDrawnTwice) {
  paintNoise();
  const Page original = fb.pages[0];
  g.setColor(15);
  g.setWriteMode(kXorPut);
  g.line(3, 4, 200, 111);
  // The noise at (3, 4) is 33 % 16 = 1, so XOR with 15 leaves 14; the second pass turns it back to
  // 1.
  EXPECT_EQ(at(3, 4), original[4][3] ^ 15);
  g.line(3, 4, 200, 111);
  EXPECT_EQ(fb.pages[0], original);

  g.rectangle(50, 60, 90, 100);
  EXPECT_EQ(at(50, 60), original[60][50] ^ 15);  // corners are drawn once
  EXPECT_EQ(at(90, 100), original[100][90] ^ 15);
  g.rectangle(50, 60, 90, 100);
  EXPECT_EQ(fb.pages[0], original);

  // Back to overwriting: the noise at (5, 0) is 3, which XOR would turn into 12 instead of 15.
  g.setWriteMode(kCopyPut);
  g.line(0, 0, 10, 0);
  EXPECT_EQ(at(5, 0), 15);
}

TEST_F(GraphicsTest, ViewportMovesTheOriginAndClipsWhenAsked) {
  g.setViewport(100, 50, 149, 79, true);
  EXPECT_EQ(g.getX(), 0);
  g.setFillStyle(kSolidFill, 6);
  // Reaches past all four edges of the viewport. What is left is its inclusive size, columns 100
  // to 149 by rows 50 to 79: 1500 pixels.
  g.bar(-20, -20, 500, 500);
  EXPECT_EQ(count(6), 50 * 30);
  EXPECT_EQ(count(6, 100, 50, 149, 79), 50 * 30);
  g.putPixel(0, 0, 1);
  EXPECT_EQ(at(100, 50), 1);
  EXPECT_EQ(g.getPixel(0, 0), 1);

  g.setColor(3);
  g.line(-1000, 10, 1000, 10);  // far outside: clipped, no crash
  EXPECT_EQ(count(3), 50);

  g.clearDevice();
  // The last argument turns clipping off, yet the origin still moves. Fill colour 6 and line
  // colour 3 are still in force, since neither clearDevice nor setViewport resets them.
  g.setViewport(100, 50, 149, 79, false);
  g.bar(-20, 0, 9, 0);  // without clipping only the screen limits it
  EXPECT_EQ(count(6, 80, 50, 109, 50), 30);
  g.line(-1000, 5, 1000, 5);
  EXPECT_EQ(count(3), kScreenWidth);
}

TEST_F(GraphicsTest, ClearViewportBlanksOnlyTheViewport) {
  paintNoise();
  g.setViewport(10, 10, 19, 19, true);
  g.moveTo(5, 5);
  g.clearViewport();
  EXPECT_EQ(count(0, 10, 10, 19, 19), 100);
  // The noise just left and just right of the viewport is 13 and 5. Neither is 0, so a clear that
  // reached too far would show.
  EXPECT_EQ(at(9, 10), (9 * 7 + 10 * 3) % 16);
  EXPECT_EQ(at(20, 19), (20 * 7 + 19 * 3) % 16);
  EXPECT_EQ(g.getX(), 0);
  EXPECT_EQ(g.getY(), 0);
}

TEST_F(GraphicsTest, FloodFillWithCloseDotsInTheBorderColourStaysInside) {
  // The depth-finder case: the fill colour is also the border colour, and
  // the area already holds other colours.
  g.setColor(9);
  // Draws the border the fill must stop at. A fill that took its own dots of colour 9 for border
  // would leave parts of the area unfilled.
  g.rectangle(20, 30, 60, 70);
  g.setColor(4);
  g.line(25, 35, 40, 50);
  g.setFillStyle(kCloseDotFill, 9);
  g.floodFill(45, 45, 9);
  // The interior without its border. The seed (45, 45) falls on a gap, as row 5 of kCloseDot is 0,
  // and the stroke in colour 4 must be replaced too, because only colour 9 stops the fill.
  for (int y = 31; y <= 69; ++y) {
    for (int x = 21; x <= 59; ++x) ASSERT_EQ(at(x, y), CloseDotBit(x, y) ? 9 : 0) << x << "," << y;
  }
  EXPECT_EQ(count(9, 20, 30, 60, 30), 41);  // the border stays
  EXPECT_EQ(count(0, 0, 0, 19, kScreenHeight - 1), 20 * kScreenHeight);
  EXPECT_EQ(count(0, 61, 0, kScreenWidth - 1, kScreenHeight - 1),
            (kScreenWidth - 61) * kScreenHeight);
}

TEST_F(GraphicsTest, FloodFillStopsAtTheViewportAndIgnoresBorderSeeds) {
  g.setViewport(100, 100, 119, 109, true);
  g.setFillStyle(kSolidFill, 5);
  // Colour 15 occurs nowhere on the page, so the viewport's edge alone stops the fill: 20 by 10
  // pixels.
  g.floodFill(3, 3, 15);
  EXPECT_EQ(count(5), 20 * 10);
  EXPECT_EQ(count(5, 100, 100, 119, 109), 20 * 10);

  g.setFillStyle(kSolidFill, 7);
  g.floodFill(0, 0, 5);  // the seed is on the border colour: nothing happens
  EXPECT_EQ(count(7), 0);
}

TEST_F(GraphicsTest, DefaultFontGlyphLandsAtItsPosition) {
  g.setColor(14);
  g.outTextXY(40, 20, "H");
  const Glyph8x8& glyph = Font8x8Glyph('H');
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      ASSERT_EQ(at(40 + col, 20 + row), (glyph[row] >> (7 - col)) & 1 ? 14 : 0)
          << row << "," << col;
    }
  }
  EXPECT_EQ(g.textWidth("Hello"), 40);
  EXPECT_EQ(g.textHeight("Hello"), 8);

  g.clearDevice();
  g.setTextStyle(kDefaultFont, 0, 3);
  g.outTextXY(40, 20, "H");
  for (int row = 0; row < 24; ++row) {
    for (int col = 0; col < 24; ++col) {
      // At size 3 a font pixel becomes a 3 x 3 square, so dividing by 3 leads back to the glyph:
      // column 7 of the drawn letter comes from font column 2.
      bool on = (glyph[row / 3] >> (7 - col / 3)) & 1;
      ASSERT_EQ(at(40 + col, 20 + row), on ? 14 : 0) << row << "," << col;
    }
  }
  EXPECT_EQ(g.textWidth("Hi"), 48);
  EXPECT_EQ(g.textHeight("Hi"), 24);
}

TEST_F(GraphicsTest, TextJustificationPlacesTheTextBox) {
  // 'H' fills columns 0..6 and rows 0..6 of its cell, so its ink shows where
  // each justification puts the 8 x 8 text box.
  struct Case {
    int horiz, vert;
    int left, top;
  };
  // Expected ink corner for the point (100, 50). Centring takes off half the box, 4, and
  // kRightText the full 8. kBottomText takes off 7, so the box's last row lies on y 50 and the ink
  // ends one row above it.
  const Case cases[] = {
      {kLeftText, kTopText, 100, 50},    {kCenterText, kTopText, 96, 50},
      {kRightText, kTopText, 92, 50},    {kLeftText, kVCenterText, 100, 46},
      {kLeftText, kBottomText, 100, 43}, {kCenterText, kVCenterText, 96, 46},
  };
  for (const Case& c : cases) {
    g.clearDevice();
    g.setTextJustify(c.horiz, c.vert);
    g.outTextXY(100, 50, "H");
    Box box = ink();
    EXPECT_EQ(box.x1, c.left) << c.horiz << "/" << c.vert;
    EXPECT_EQ(box.y1, c.top) << c.horiz << "/" << c.vert;
    EXPECT_EQ(box.x2, c.left + 6);
    EXPECT_EQ(box.y2, c.top + 6);
  }
}

TEST_F(GraphicsTest, CentredTextIsCentredOnItsPoint) {
  g.setTextJustify(kCenterText, kVCenterText);
  g.outTextXY(320, 100, "HOH");
  Box box = ink();
  // The ink doesn't fill its box, hence the tolerance: the box spans x 308 to 331, but the last
  // column of 'H' is empty, so the ink's middle is 319.
  EXPECT_NEAR((box.x1 + box.x2) / 2.0, 320, 2);
  EXPECT_NEAR((box.y1 + box.y2) / 2.0, 100, 2);

  g.clearDevice();
  g.setTextStyle(kTriplexFont, 0, 4);
  g.outTextXY(320, 100, "HOH");
  box = ink();
  EXPECT_NEAR((box.x1 + box.x2) / 2.0, 320, 2);
  EXPECT_NEAR((box.y1 + box.y2) / 2.0, 100, 2);
}

TEST_F(GraphicsTest, OutTextAdvancesOnlyLeftJustifiedText) {
  g.moveTo(10, 20);
  g.outText("abc");
  // Three cells of 8 pixels from x 10 lead to 34. Under kCenterText the second call draws without
  // moving on.
  EXPECT_EQ(g.getX(), 34);
  EXPECT_EQ(g.getY(), 20);
  g.setTextJustify(kCenterText, kTopText);
  g.outText("abc");
  EXPECT_EQ(g.getX(), 34);
}

TEST_F(GraphicsTest, TriplexCapitalsSitBetweenTopAndBaseline) {
  for (int size = 1; size <= 10; ++size) {
    g.setTextStyle(kTriplexFont, 0, size);
    const int height = g.textHeight("H");
    g.clearDevice();
    // Set again in each round, because the round before ends with kBottomText.
    g.setTextJustify(kLeftText, kTopText);
    g.outTextXY(20, 30, "H");
    Box top = ink();
    EXPECT_EQ(top.y1, 30) << size;
    // textHeight is the distance from the top row to the baseline row. Both carry ink, so the
    // letter covers height + 1 rows.
    EXPECT_EQ(top.y2, 30 + height) << size;
    EXPECT_GE(top.x1, 20) << size;
    EXPECT_LE(top.x2, 20 + g.textWidth("H")) << size;

    g.clearDevice();
    g.setTextJustify(kLeftText, kBottomText);
    g.outTextXY(20, 200, "H");
    EXPECT_EQ(ink().y2, 200) << size;
  }
}

TEST_F(GraphicsTest, TriplexSizesFitWhereTheGameWritesThem) {
  struct Case {
    const char* text;
    int size;
    int minWidth, maxWidth;
  };
  const Case cases[] = {
      {"Checking the available fishing areas....", 3, 300, 450},
      {"FISH ON !", 2, 60, 94},  // from x 11 inside a notes box ending at 104
      {"boat is", 2, 40, 94},
      {"drifting!", 2, 50, 94},
      {"Version 1.1", 2, 70, 160},
      {"CRUNCH!", 8, 250, 416},
      {"Day 1", 7, 120, 527 - 208},  // the last copy starts at x 208
  };
  for (const Case& c : cases) {
    g.setTextStyle(kTriplexFont, 0, c.size);
    int width = g.textWidth(c.text);
    EXPECT_GE(width, c.minWidth) << c.text;
    EXPECT_LE(width, c.maxWidth) << c.text;
    // The drawn ink stays within the reported width.
    g.clearDevice();
    // Starts at x 0, so the ink's right edge can be compared with the width directly: a width of n
    // covers columns 0 to n - 1.
    g.outTextXY(0, 100, c.text);
    EXPECT_LT(ink().x2, width) << c.text;
  }
  // Sizes grow.
  for (int size = 2; size <= 10; ++size) {
    g.setTextStyle(kTriplexFont, 0, size - 1);
    int smaller = g.textHeight("A");
    g.setTextStyle(kTriplexFont, 0, size);
    EXPECT_GT(g.textHeight("A"), smaller) << size;
  }
}

TEST(Triplex, JhfGlyphsMayContinueOnTheNextLine) {
  const char* oneLine = "    1  6JZRFRR RLMXM\n";
  // Broken after two of the six pairs. The line break isn't data, so reading has to go on until
  // the count of 6 is reached.
  const char* wrapped = "    1  6JZRF\nRR RLMXM\n";
  for (const char* text : {oneLine, wrapped}) {
    std::vector<TriplexGlyph> glyphs = ParseJhf(text);
    ASSERT_EQ(glyphs.size(), 1u) << text;
    const TriplexGlyph& glyph = glyphs[0];
    // Letters are offsets from 'R': J is -8, Z is 8, F is -12 and X is 6. The pair of a space and
    // R lifts the pen, which splits the points into two strokes.
    EXPECT_EQ(glyph.left, -8);
    EXPECT_EQ(glyph.right, 8);
    ASSERT_EQ(glyph.strokes.size(), 2u);
    EXPECT_EQ(glyph.strokes[0].size(), 2u);
    EXPECT_EQ(glyph.strokes[0][0].y, -12);
    EXPECT_EQ(glyph.strokes[1][1].x, 6);
  }
}

TEST(Triplex, EmbeddedFontCoversPrintableAscii) {
  for (int c = 33; c <= 126; ++c) {
    const TriplexGlyph* glyph = TriplexGlyphFor(uint8_t(c));
    ASSERT_NE(glyph, nullptr) << c;
    EXPECT_FALSE(glyph->strokes.empty()) << c;
  }
  // A space may have no strokes, so it is tested apart: it has to exist and move the pen on. Code
  // 200 has no glyph and yields null, which callers must be ready for.
  ASSERT_NE(TriplexGlyphFor(' '), nullptr);
  EXPECT_GT(TriplexGlyphFor(' ')->advance(), 0);
  EXPECT_EQ(TriplexGlyphFor(200), nullptr);
}

TEST(Font8x8, CoversAsciiAndTheGamesPcCharacters) {
  auto blank = [](const Glyph8x8& g) { return g == Glyph8x8{}; };
  for (int c = 33; c <= 126; ++c) EXPECT_FALSE(blank(Font8x8Glyph(uint8_t(c)))) << c;
  for (int c : {0x18, 0x19, 0x1A, 0x1B, 0xF8}) EXPECT_FALSE(blank(Font8x8Glyph(uint8_t(c)))) << c;
  EXPECT_TRUE(blank(Font8x8Glyph(' ')));
  EXPECT_TRUE(blank(Font8x8Glyph(0x01)));
  EXPECT_NE(Font8x8Glyph(0x18), Font8x8Glyph(0x19));
}

// Names may hold the code page's letters: each has a glyph that no other
// character shares.
TEST(Font8x8, EveryTypeableLetterHasAGlyphOfItsOwn) {
  std::set<Glyph8x8> seen;
  // ASCII goes in first, so that an accented letter drawn like a plain one is caught below as a
  // duplicate.
  for (int c = 33; c <= 126; ++c) seen.insert(Font8x8Glyph(uint8_t(c)));
  int letters = 0;
  for (int code = 128; code < 256; ++code) {
    // Keeps the codes that survive the trip to Unicode and back to the same byte. The final check
    // on letters makes sure that the loop didn't skip them all.
    if (TypeableCp437(Cp437ToUnicode(uint8_t(code))) != uint8_t(code)) continue;
    ++letters;
    const Glyph8x8& glyph = Font8x8Glyph(uint8_t(code));
    EXPECT_NE(glyph, Glyph8x8{}) << code;
    EXPECT_TRUE(seen.insert(glyph).second) << code << " looks like another character";
  }
  EXPECT_GT(letters, 0);
}

TEST_F(GraphicsTest, AnAccentedLetterIsItsLetterUnderTheAccent) {
  g.setColor(14);
  // The string holds code-page bytes, one per letter, not UTF-8, so the third cell starts at x 40
  // + 2 * 8 = 56.
  g.outTextXY(40, 20, "Zo\x89");  // Zoë
  const Glyph8x8& e = Font8x8Glyph('e');
  const Glyph8x8& eDiaeresis = Font8x8Glyph(0x89);
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col)
      ASSERT_EQ(at(56 + col, 20 + row), (eDiaeresis[row] >> (7 - col)) & 1 ? 14 : 0)
          << row << "," << col;
    // The body is the plain e's; the dots sit in the top row.
    if (row >= 2) {
      EXPECT_EQ(eDiaeresis[row], e[row]) << row;
    }
  }
  EXPECT_EQ(e[0], 0);
  EXPECT_EQ(count(14, 56, 20, 63, 20), 4);
  EXPECT_EQ(g.textWidth("Zo\x89"), 24);  // one cell a letter, accent or not
}

TEST_F(GraphicsTest, BlockLayoutHasPlaneRowsPerLine) {
  // 4 header bytes, then 4 planes of 2 bytes for each of 16 rows, then 2 closing bytes: 4 + 128 +
  // 2 = 134. The order of the corners makes no difference.
  EXPECT_EQ(Graphics::imageSize(0, 0, 15, 15), 134u);
  EXPECT_EQ(Graphics::imageSize(15, 15, 0, 0), 134u);
  EXPECT_EQ(Graphics::imageSize(0, 0, 9, 0), 4u + 4 * 2 + 2);

  fb.pages[0][10][20] = 0b0101;  // leftmost pixel of the block's first row
  fb.pages[0][10][29] = 0b1010;  // tenth pixel: second byte of each plane row
  Block block = g.getImage(20, 10, 35, 25);
  ASSERT_EQ(block.size(), 134u);
  EXPECT_EQ(block[0], 15);
  EXPECT_EQ(block[1], 0);
  EXPECT_EQ(block[2], 15);
  EXPECT_EQ(block[3], 0);
  // Two bytes per plane. Colour 0101 at offset 0 sets 0x80 in the first and third pairs; colour
  // 1010 at offset 9 is the second bit of the second byte, 0x40, in the other two.
  const uint8_t firstRow[8] = {0x80, 0x00, 0x00, 0x40, 0x80, 0x00, 0x00, 0x40};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block[4 + i], firstRow[i]) << i;
  EXPECT_EQ(block[132], 0);
  EXPECT_EQ(block[133], 0);
}

TEST_F(GraphicsTest, BlocksDrawBackInEachMode) {
  paintNoise();
  const Page original = fb.pages[0];
  const Block block = g.getImage(0, 0, 15, 15);
  struct Case {
    int mode;
    std::function<int(int dst, int src)> result;
  };
  const Case cases[] = {
      {kCopyPut, [](int, int s) { return s; }},     {kXorPut, [](int d, int s) { return d ^ s; }},
      {kOrPut, [](int d, int s) { return d | s; }}, {kAndPut, [](int d, int s) { return d & s; }},
      {kNotPut, [](int, int s) { return 15 - s; }},
  };
  for (const Case& c : cases) {
    // Modes that mix with the page need the untouched noise under them, not the result of the case
    // before.
    fb.pages[0] = original;
    g.putImage(100, 40, block, c.mode);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        ASSERT_EQ(at(100 + x, 40 + y), c.result(original[40 + y][100 + x], original[y][x]))
            << "mode " << c.mode << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(at(116, 40), original[40][116]) << c.mode;
    EXPECT_EQ(at(100, 56), original[56][100]) << c.mode;
  }
  fb.pages[0] = original;
  g.putImage(200, 200, block, kXorPut);
  g.putImage(200, 200, block, kXorPut);
  EXPECT_EQ(fb.pages[0], original);
}

TEST_F(GraphicsTest, BlocksAreClippedToTheViewport) {
  g.setFillStyle(kSolidFill, 11);
  g.bar(0, 0, 15, 15);
  const Block block = g.getImage(0, 0, 15, 15);
  g.clearDevice();
  g.setViewport(200, 100, 209, 109, true);
  g.putImage(-4, 2, block, kCopyPut);  // sticks out on the left and below
  // From x -4, block columns 4 to 13 fall inside the 10 x 10 viewport; from y 2, block rows 0 to 7
  // do. That leaves 80 pixels.
  EXPECT_EQ(count(11), 10 * 8);
  EXPECT_EQ(count(11, 200, 102, 209, 109), 10 * 8);
}

TEST_F(GraphicsTest, DrawingGoesToTheActivePageOnly) {
  g.setActivePage(1);
  g.setFillStyle(kSolidFill, 13);
  g.bar(0, 0, 9, 9);
  g.setColor(2);
  g.outTextXY(50, 50, "CRUNCH!");
  EXPECT_EQ(count(13), 0);  // page 0 is untouched
  EXPECT_EQ(fb.pages[1][5][5], 13);
  EXPECT_EQ(g.getPixel(5, 5), 13);
  // Choosing the active page leaves the visual page alone, so a picture can be drawn out of sight
  // and shown afterwards.
  EXPECT_EQ(g.getVisualPage(), 0);
  g.setVisualPage(1);
  EXPECT_EQ(fb.visible()[5][5], 13);
  g.setActivePage(0);
  EXPECT_EQ(g.getPixel(5, 5), 0);
  g.setActivePage(2);  // no such page
  EXPECT_EQ(g.getActivePage(), 0);
}

TEST_F(GraphicsTest, BackgroundColourShowsARegisterInEntryZero) {
  // Takes a register number and puts that register's value into entry 0, so pixels of value 0
  // change colour without being redrawn.
  g.setBkColor(1);
  EXPECT_EQ(fb.palette[0], 1);
  EXPECT_EQ(g.getBkColor(), 1);
  g.setBkColor(4);
  EXPECT_EQ(fb.palette[0], 4);
  g.setBkColor(0);
  EXPECT_EQ(fb.palette[0], 0);

  // Under background 0 this leaves entry 0 alone. Choosing background 1 then brings in the changed
  // value, 57, and background 0 brings back register 0's own value.
  g.setPalette(1, 57);
  EXPECT_EQ(fb.palette[1], 57);
  g.setBkColor(1);
  EXPECT_EQ(fb.palette[0], 57);
  g.setBkColor(0);
  EXPECT_EQ(fb.palette[0], 0);

  std::array<uint8_t, kPaletteSize> grey{};
  grey.fill(56);
  g.setAllPalette(grey);
  EXPECT_EQ(fb.palette, grey);
  g.graphDefaults();
  EXPECT_EQ(fb.palette, kStandardPalette);
}

// A picture's colours taken and put back whole, after a screen that set the
// standard ones: what shows, and what a later background colour shows.
TEST_F(GraphicsTest, APaletteStatePutBackIsTheOneTaken) {
  g.setPalette(0, 9);  // register 0 shows its own value under background 3
  g.setPalette(3, 36);
  g.setBkColor(3);
  g.setPalette(0, 17);
  const Graphics::PaletteState taken = g.paletteState();
  const auto shown = fb.palette;

  // Overwrites both the palette and the background, so that the checks below can't pass on
  // leftovers.
  g.setAllPalette(kStandardPalette);
  g.setBkColor(0);
  const uint64_t changes = fb.changeCount;
  g.setPaletteState(taken);
  EXPECT_GT(fb.changeCount, changes);  // the window shows it again
  EXPECT_EQ(fb.palette, shown);
  EXPECT_EQ(g.getBkColor(), 3);
  EXPECT_EQ(g.paletteState(), taken);
  // Leaving background 3 uncovers register 0, which must hold 17 from the last setPalette before
  // the state was taken.
  g.setBkColor(0);
  EXPECT_EQ(fb.palette[0], 17);
}

TEST_F(GraphicsTest, UpperHalfEllipseStaysAboveItsCentre) {
  g.setColor(4);
  // Angles are degrees, counted from east towards north, while y grows downwards. Radii 4 and 5
  // about (100, 100) reach x 96 to 104 and up to y 95.
  g.ellipse(100, 100, 0, 180, 4, 5);
  EXPECT_EQ(at(104, 100), 4);  // east end
  EXPECT_EQ(at(96, 100), 4);   // west end
  EXPECT_EQ(at(100, 95), 4);   // top
  EXPECT_EQ(count(4, 0, 101, kScreenWidth - 1, kScreenHeight - 1), 0);
  EXPECT_EQ(count(4, 0, 0, kScreenWidth - 1, 94), 0);

  g.clearDevice();
  g.ellipse(200, 100, 0, 360, 30, 12);
  Box box = ink();
  EXPECT_EQ(box.x1, 170);
  EXPECT_EQ(box.x2, 230);
  EXPECT_EQ(box.y1, 88);
  EXPECT_EQ(box.y2, 112);
  // A quarter from north to west.
  g.clearDevice();
  g.ellipse(200, 100, 90, 180, 30, 12);
  box = ink();
  EXPECT_EQ(box.x1, 170);
  EXPECT_EQ(box.x2, 200);
  EXPECT_EQ(box.y1, 88);
  EXPECT_EQ(box.y2, 100);
}

}  // namespace
}  // namespace tw
