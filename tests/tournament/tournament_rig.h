// Part of Tarnwick, under the MIT licence (see LICENSE).
// A game ready for the weigh-in and the standings, without the program
// around it, and the reader that takes the panels' texts back off the
// printer's paper (the screen's readers are in test_helpers.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_helpers.h"
#include "ui/scripted_game.h"

namespace tw::testing {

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
