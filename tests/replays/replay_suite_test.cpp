// Part of Tarnwick, under the MIT licence (see LICENSE).
// The replay suite: every tests/replays/suite/<name>.script is played headless
// through the real program, from the title on, in a fresh copy of the built
// game directory, and what it left is compared with <name>.expect, line by
// line in file order. A replay fails naming its first field that differs:
//
//   novice_three_days: state anglers[0].tournamentTotal: expected 18.42, got 17.1
//
// Update mode: with TARNWICK_UPDATE_REPLAYS=1 in the environment each replay
// that is run rewrites the values of its "exit", "state" and "pixel" lines,
// fills in the "?" placeholders and writes its golden printer files afresh
// from what the run gave; "contains" lines are kept and still checked. Use it
// only for a change of outcome that is meant, and read the diff before
// keeping it. tests/replays/README.md describes both files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "replays/replay_expect.h"
#include "shell/program.h"
#include "shell/state_dump.h"
#include "test_temp.h"

namespace tw::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSuiteDir = fs::path(TARNWICK_SOURCE_DIR) / "tests" / "replays" / "suite";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool UpdateMode() {
  const char* v = std::getenv("TARNWICK_UPDATE_REPLAYS");
  return v && *v && std::string(v) != "0";
}

void CopyGameDirectory(const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(TARNWICK_GAME_DIR))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
}

// One run of the program on the game directory, printing to the file.
ReplayOutcome PlayOnce(const std::string& text, uint64_t seed, const fs::path& game,
                       const fs::path& printed) {
  ReplayOutcome out;
  auto parsed = ParseScript(text);
  if (!parsed) {
    ADD_FAILURE() << "script line " << parsed.reason().line << ": " << parsed.reason().reason;
    return out;
  }
  HeadlessOptions options;
  options.script = std::move(*parsed);
  HeadlessBackend backend(std::move(options));
  Platform platform(backend);
  platform.files.setDirectory(game.string());
  platform.printer.setDestination(printed.string());
  platform.setFixedSeed(seed);
  auto g = std::make_unique<Game>(platform);
  try {
    out.exitCode = RunProgram(*g);
  } catch (const RunFinished&) {
    out.ranOut = true;
  }
  // A printout that failed shows on the screen, which the replay compares.
  (void)platform.printer.endJob();
  out.state = json::parse(StateDumpJson(g->state));
  out.page = platform.fb.visible();
  out.palette = platform.fb.palette;
  out.soundLog = backend.soundLog();
  return out;
}

// Plays the script's parts one after the other on the same game directory,
// the program started afresh for each, as a player would start it again
// after quitting; every part but the last must end the program itself. The
// outcome is the last part's, with everything printed on the way.
ReplayOutcome Play(const std::string& name, const ReplayScript& script, const fs::path& work) {
  const fs::path game = work / "game";
  const fs::path printed = work / "printer.txt";
  CopyGameDirectory(game);
  ReplayOutcome out;
  for (size_t part = 0; part < script.parts.size(); ++part) {
    out = PlayOnce(script.parts[part], script.seed, game, printed);
    if (out.ranOut && part + 1 < script.parts.size())
      ADD_FAILURE() << name << ": run " << part + 1
                    << " was still waiting for input at its \"# restart\"";
  }
  out.printer = ReadFile(printed);
  return out;
}

std::vector<std::string> SuiteNames() {
  std::vector<std::string> names;
  if (!fs::is_directory(kSuiteDir)) return names;
  for (const auto& entry : fs::directory_iterator(kSuiteDir))
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ReplaySuite : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplaySuite, PlaysToItsExpectedOutcome) {
  const std::string name = GetParam();
  const fs::path scriptPath = kSuiteDir / (name + ".script");
  const fs::path expectPath = kSuiteDir / (name + ".expect");
  ASSERT_TRUE(fs::exists(expectPath)) << name << ": no " << expectPath.filename();

  std::string problem;
  auto script = ParseReplayScript(ReadFile(scriptPath), problem);
  ASSERT_TRUE(script) << name << ".script: " << problem;
  auto expect = ParseReplayExpect(ReadFile(expectPath), problem);
  ASSERT_TRUE(expect) << name << ".expect: " << problem;

  // Named after the process too: another build's suite may run at the same time.
  const fs::path work =
      TestTempRoot() / ("tarnwick_replay_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(work);
  const ReplayOutcome outcome = Play(name, *script, work);
  fs::remove_all(work);

  if (UpdateMode()) {
    ReplayUpdate update = UpdateExpectations(*expect, outcome);
    std::ofstream(expectPath, std::ios::binary) << update.expectText;
    for (const auto& [file, content] : update.goldenFiles)
      std::ofstream(kSuiteDir / file, std::ios::binary) << content;
    expect = ParseReplayExpect(update.expectText, problem);
    ASSERT_TRUE(expect) << name << ".expect after the update: " << problem;
  }
  auto golden = [&](const std::string& file) { return ReadFile(kSuiteDir / file); };
  const std::vector<std::string> differences = CompareOutcome(*expect, outcome, golden);
  if (!differences.empty()) {
    std::string more;
    if (differences.size() > 1)
      more = " (and " + std::to_string(differences.size() - 1) + " more below)";
    std::string rest;
    for (size_t i = 1; i < differences.size(); ++i) rest += "\n  " + differences[i];
    ADD_FAILURE() << name << ": " << differences.front() << more << rest;
  }
}

INSTANTIATE_TEST_SUITE_P(Suite, ReplaySuite, ::testing::ValuesIn(SuiteNames()),
                         [](const auto& info) { return info.param; });

// A suite that is missing or holds no replay must fail, not pass with
// nothing played.
TEST(ReplaySuiteFolder, HoldsReplays) {
  EXPECT_TRUE(fs::is_directory(kSuiteDir)) << kSuiteDir;
  EXPECT_FALSE(SuiteNames().empty()) << "no .script in " << kSuiteDir;
}

}  // namespace
}  // namespace tw::testing
