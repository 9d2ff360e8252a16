// Part of Tarnwick, under the MIT licence (see LICENSE).
// The two files of a suite replay and how a run is held against them.
//
// <name>.script: an input script played from the title on. Its header line
// "# run: --seed N" gives the seed; a line "# restart" ends one program run
// and starts the next on the same game directory (after a quit, say).
//
// <name>.expect: one expectation a line, checked in file order; '#' lines
// and blank lines are kept as they are:
//   exit = 0 | none              the program's exit code; none: still running
//                                when the script ran out
//   state PATH = JSON            a value of the state dump, PATH as in
//                                anglers[0].fishCount or field[29].total
//   pixel X Y = N | #RRGGBB      the final screen's palette index or colour
//   printer contains "TEXT"      the printed output holds TEXT (a JSON string)
//   printer matches FILE         the printed output is FILE, byte for byte
//   sound contains HZ MS         the speaker played HZ for exactly MS ms
// A value of "?" is a placeholder that update mode fills in.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

namespace tw::testing {

struct ReplayScript {
  uint64_t seed = 0;
  std::vector<std::string> parts;  // one script text per program run
};

std::optional<ReplayScript> ParseReplayScript(const std::string& text, std::string& problem);

enum class ExpectKind { Keep, Exit, State, Pixel, PrinterContains, PrinterMatches, Sound };

struct ExpectLine {
  ExpectKind kind = ExpectKind::Keep;
  std::string text;      // the line as written
  std::string subject;   // what is checked, as the failure names it
  std::string path;      // state: the path; printer matches: the file
  std::string expected;  // the expected value as written ("?" for none yet)
  int x = 0, y = 0;      // pixel
  int hz = 0, ms = 0;    // sound
};

struct ReplayExpect {
  std::vector<ExpectLine> lines;
};

std::optional<ReplayExpect> ParseReplayExpect(const std::string& text, std::string& problem);

struct ReplayOutcome {
  bool ranOut = false;  // the script was used up while the game waited
  int exitCode = -1;    // the program's own end, when it ended
  nlohmann::json state;
  Page page{};
  std::array<uint8_t, kPaletteSize> palette{};
  std::string printer;
  std::string soundLog;
};

// The differences, first in file order first, each naming its subject:
// "state day: expected 3, got 2". goldenFile reads a file next to the expect.
std::vector<std::string> CompareOutcome(
    const ReplayExpect& expect, const ReplayOutcome& outcome,
    const std::function<std::string(const std::string&)>& goldenFile);

struct ReplayUpdate {
  std::string expectText;                          // the expect file rewritten
  std::map<std::string, std::string> goldenFiles;  // printer files to write
};

// The expect file with the run's values in place of the written ones.
ReplayUpdate UpdateExpectations(const ReplayExpect& expect, const ReplayOutcome& outcome);

}  // namespace tw::testing
