// Part of Tarnwick, under the MIT licence (see LICENSE).
// Runs the whole game headless on an input script and keeps what it left:
// the framebuffer, the sound log and the state dump.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "shell/first_day_keys.h"
#include "shell/program.h"
#include "shell/state_dump.h"
#include "test_temp.h"

namespace tw::testing {

// A copy of the built game directory for one run, so that the files a run
// writes (records, saved game, printer output) never meet another test's.
inline std::string FreshGameDirectory() {
  namespace fs = std::filesystem;
  static int runs = 0;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("tarnwick_game_") + (test ? test->test_suite_name() : "run") +
                     "_" + (test ? test->name() : "") + "_" + std::to_string(++runs);
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path dir = TestTempRoot() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(TARNWICK_GAME_DIR))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), dir / entry.path().filename());
  return dir.string();
}

struct HeadlessGame {
  ~HeadlessGame() {
    if (!ownDirectory.empty()) std::filesystem::remove_all(ownDirectory);
  }
  std::string ownDirectory;  // a fresh copy made for this run, removed afterwards

  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
  bool finished = false;  // the script was used up
  int exitCode = -1;      // when the program ended by itself

  std::string state() const { return StateDumpJson(game->state); }
  int pixel(int x, int y) const { return platform->fb.visible()[y][x]; }
  // Pixels of one colour in a rectangle of the visible page.
  int countColour(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += pixel(x, y) == colour;
    return n;
  }
};

inline std::unique_ptr<HeadlessGame> RunHeadless(const std::string& scriptText, uint64_t seed = 7,
                                                 std::string directory = "") {
  auto run = std::make_unique<HeadlessGame>();
  if (directory.empty()) directory = run->ownDirectory = FreshGameDirectory();
  auto script = ParseScript(scriptText);
  EXPECT_TRUE(script.ok()) << "line " << script.reason().line << ": " << script.reason().reason;
  HeadlessOptions options;
  if (script) options.script = std::move(*script);
  run->backend = std::make_unique<HeadlessBackend>(std::move(options));
  run->platform = std::make_unique<Platform>(*run->backend);
  run->platform->files.setDirectory(directory);
  run->platform->setFixedSeed(seed);
  run->game = std::make_unique<Game>(*run->platform);
  try {
    run->exitCode = RunProgram(*run->game);
  } catch (const RunFinished&) {
    run->finished = true;
  }
  return run;
}

}  // namespace tw::testing
