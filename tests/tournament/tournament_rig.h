// A game ready for the weigh-in and the standings, without the program
// around it, and the readers that take the panels' texts back off the
// screen and off the printer's paper.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/font8x8.h"
#include "ui/dot_text.h"
#include "ui/scripted_game.h"

namespace tw::testing {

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

// The dot-font text at (x, y) reads as expected, in capitals.
inline void ExpectDotText(const Page& page, int x, int y, int colour, const std::string& expected);

inline std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

inline void ExpectDotText(const Page& page, int x, int y, int colour, const std::string& expected) {
  EXPECT_EQ(ReadDotText(page, x, y, int(expected.size()), colour), Upper(expected))
      << "at " << x << ", " << y;
}

// "%w.df" as the printed reports write reals.
inline std::string Fixed(double value, int width, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
  return buffer;
}

// A two-player game on day 1 at a lake, the boat beside the flag, the
// printer writing to a file of its own.
struct TournamentGame : ScriptedUi {
  explicit TournamentGame(const std::string& script = "") : ScriptedUi(script) {
    GameState& s = state();
    s.lake.lakeName = "GLASSWATER RESERVOIR";
    s.lake.flagColumn = 30;
    s.lake.flagRow = 12;
    s.boat.column = 31;
    s.boat.row = 12;
    s.angler(Angler::Main).name = "MARGE TOLLIVER";
    s.angler(Angler::Partner).name = "SID OKAFOR";
    s.field.roster[kMainPlayerSlot] = "MARGE TOLLIVER";
    s.field.roster[kPartnerSlot] = "SID OKAFOR";
    s.screen.soundOn = false;
    // The mouse rests over the right panel, clear of every panel read here.
    s.screen.mouse.sprite = {600, 300};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    printerFile =
        ::testing::TempDir() + "tarnwick_" + test->test_suite_name() + "_" + test->name() + ".txt";
    std::remove(printerFile.c_str());
    platform->printer.setDestination(printerFile);
  }
  ~TournamentGame() { std::remove(printerFile.c_str()); }

  const Page& page() const { return platform->fb.visible(); }

  // Run a screen until it is done or until the script is used up while it
  // waits; true when it finished by itself.
  template <typename Screen>
  bool run(Screen screen) {
    try {
      screen(g());
      return true;
    } catch (const RunFinished&) {
      return false;
    }
  }

  // The lines printed so far, CR LF taken off; a missing file reads as none.
  std::vector<std::string> printed() const {
    std::ifstream in(printerFile, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::vector<std::string> lines;
    std::string text = all.str();
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every printed line ends with CR LF";
    return lines;
  }

  std::string printerFile;
};

}  // namespace tw::testing
