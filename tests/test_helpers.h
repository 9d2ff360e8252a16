// Part of Tarnwick, under the MIT licence (see LICENSE).
// What the game's tests share: reading texts and pictures back off the
// screen, comparing pages, finding seeds whose draws a test wants, and
// cutting a replay script at one of its check points.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/random.h"
#include "platform/font8x8.h"
#include "ui/dot_text.h"
#include "ui/scripted_game.h"

namespace tw::testing {

// ---- texts on the screen ----

// The text of `length` characters drawn in the 8 x 8 font with its top-left
// corner at (x, y) in one colour; '?' for a cell that is no character.
inline std::string ReadText(const Page& page, int x, int y, int length, int colour) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    Glyph8x8 seen{};
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col)
        if (page[y + row][x + 8 * i + col] == colour) seen[row] |= uint8_t(0x80 >> col);
    char c = '?';
    for (int code = 32; code < 256; ++code)  // the code page's letters too
      if (Font8x8Glyph(uint8_t(code)) == seen) {
        c = char(code);
        break;
      }
    text += c;
  }
  return text;
}

// The same, with the spaces at its end taken off.
inline std::string ReadTrimmedText(const Page& page, int x, int y, int length, int colour) {
  std::string text = ReadText(page, x, y, length, colour);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The same for the 5 x 5 dot font, which sits in the five rows above y and
// writes capitals only.
inline std::string ReadDotText(const Page& page, int x, int y, int length, int colour) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    std::array<uint8_t, 5> seen{};
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col)
        if (page[y - 5 + row][x + 6 * i + col] == colour) seen[row] |= uint8_t(0x10 >> col);
    char c = '?';
    for (int code = 32; code < 96; ++code)
      if (DotGlyph(code) == seen && (code == ' ' || seen != std::array<uint8_t, 5>{})) {
        c = char(code);
        break;
      }
    text += c;
  }
  return text;
}

// The 8 x 8 text at (x, y) reads as expected, in that colour.
inline void ExpectText(const Page& page, int x, int y, int colour, const std::string& expected) {
  EXPECT_EQ(ReadText(page, x, y, int(expected.size()), colour), expected)
      << "at " << x << ", " << y;
}

inline std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The dot-font text at (x, y) reads as expected, in capitals.
inline void ExpectDotText(const Page& page, int x, int y, int colour, const std::string& expected) {
  EXPECT_EQ(ReadDotText(page, x, y, int(expected.size()), colour), Upper(expected))
      << "at " << x << ", " << y;
}

// Whether the page shows the text exactly as drawn on a plain background:
// in the default font with its top left at (x, y), or in the dot font
// standing on row y.
enum class Font { Default, Dots };
inline ::testing::AssertionResult Shows(const Page& page, Font font, int x, int y, int colour,
                                        const std::string& text, int background) {
  ScriptedUi ref;
  Graphics& gfx = ref.g().gfx;
  const bool dots = font == Font::Dots;
  const int x1 = x, y1 = dots ? y - 5 : y;
  const int x2 = x + (dots ? 6 : 8) * int(text.size()) - 1, y2 = dots ? y - 1 : y + 7;
  gfx.setFillStyle(kSolidFill, background);
  gfx.bar(x1, y1, x2, y2);
  gfx.setColor(colour);
  if (dots)
    DrawDotText(ref.g(), x, y, colour, text);
  else
    gfx.outTextXY(x, y, text);
  for (int py = y1; py <= y2; ++py)
    for (int px = x1; px <= x2; ++px)
      if (page[py][px] != ref.pixel(px, py))
        return ::testing::AssertionFailure()
               << "\"" << text << "\" differs at (" << px << ", " << py
               << "): " << int(page[py][px]) << " instead of " << ref.pixel(px, py);
  return ::testing::AssertionSuccess();
}

// The same in the default font.
inline ::testing::AssertionResult ShowsText(const Page& page, int x, int y, int colour,
                                            const std::string& text, int background) {
  return Shows(page, Font::Default, x, y, colour, text, background);
}

// Whether two pages are the same, naming the first pixel that is not.
inline ::testing::AssertionResult SamePage(const Page& a, const Page& b) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (a[y][x] != b[y][x])
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") is " << int(a[y][x]) << ", not " << int(b[y][x]);
  return ::testing::AssertionSuccess();
}

// ---- screenshots ----

// A screenshot read back from its PNG file, as 0xRRGGBB pixels (black
// outside it, as an empty picture is all over).
struct Picture {
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    const size_t i = (size_t(y) * kScreenWidth + x) * 3;
    if (x < 0 || y < 0 || x >= kScreenWidth || i + 2 >= rgb.size()) return 0;
    return uint32_t(rgb[i]) << 16 | uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
  }
  // The pixels of the colour in the rectangle, its corners included.
  int count(int x1, int y1, int x2, int y2, uint32_t colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += at(x, y) == colour;
    return n;
  }
};

// The file is read through the standard library, which opens any path the
// tests make (on Windows their "\\?\" form too); a picture that cannot be
// read fails the test and reads as empty.
inline Picture ReadPicture(const std::string& path) {
  Picture p;
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << "no picture in " << path;
    return p;
  }
  image.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) << path;
  return p;
}

// ---- seeds ----

// The first seed whose draws, as `draws` takes them from a fresh generator,
// are the ones a test wants.
inline uint64_t SeedWhere(const std::function<bool(RandomGenerator&)>& draws) {
  for (uint64_t seed = 1;; ++seed) {
    RandomGenerator probe;
    probe.seed(seed);
    if (draws(probe)) return seed;
  }
}

// A generator seeded so; its next draws are the ones `draws` took.
inline RandomGenerator GeneratorWhere(const std::function<bool(RandomGenerator&)>& draws) {
  RandomGenerator r;
  r.seed(SeedWhere(draws));
  return r;
}

// ---- replay scripts ----

// How a replay script is cut for one run.
struct ScriptCut {
  // Put ahead of the script's first line.
  std::string before = {};
  // Stands for the line after a "# into the first day" line, which the
  // script gives for a run of its own.
  std::string intoFirstDay = {};
  // Where "screenshot NAME" lines write, if not where the program runs.
  std::string shotDirectory = {};
};

// The script at `path` up to (not including) its "# check: NAME" line; all
// of it when the name is empty.
inline std::string ScriptUpTo(const std::string& path, const std::string& name,
                              const ScriptCut& cut = {}) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::string line, script = cut.before;
  while (std::getline(in, line)) {
    if (!name.empty() && line == "# check: " + name) return script;
    if (!cut.intoFirstDay.empty() && line == "# into the first day") {
      std::getline(in, line);
      script += cut.intoFirstDay;
      continue;
    }
    if (!cut.shotDirectory.empty() && line.starts_with("screenshot "))
      // Joined as a path: a Windows folder in its "\\?\" form takes no "/".
      line = "screenshot " + (std::filesystem::path(cut.shotDirectory) / line.substr(11)).string();
    script += line + "\n";
  }
  if (!name.empty()) ADD_FAILURE() << "no check point " << name;
  return script;
}

#ifdef TARNWICK_SOURCE_DIR
// A script of tests/replays/ by its file name.
inline std::string ReplayScript(const std::string& file) {
  return std::string(TARNWICK_SOURCE_DIR) + "/tests/replays/" + file;
}
#endif

}  // namespace tw::testing
