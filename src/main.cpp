// The command line: choose the game directory and the backend, then run the
// program block.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lake/lake_check.h"
#include "lake/lake_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_backend.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "shell/game.h"
#include "shell/program.h"
#include "shell/state_dump.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;

struct Options {
  std::string dir;
  std::optional<uint64_t> seed;
  bool headless = false;
  std::string script;
  std::string screenshot;
  std::string state;
  std::string soundLog;
  std::string printer;
  int scale = 2;
  bool fullscreen = false;
  bool mute = false;
  bool squarePixels = false;
  std::vector<std::string> checkLakes;
};

// The installed game data: next to the program in a build tree, or where
// the installation put it.
std::vector<fs::path> InstalledDataCandidates(const char* argv0) {
  std::vector<fs::path> out;
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) out.push_back(exe.parent_path() / "game");
#ifdef TARNWICK_INSTALLED_DATA
  out.emplace_back(TARNWICK_INSTALLED_DATA);
#endif
  return out;
}

fs::path UserDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tarnwick";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : ".") / ".local" / "share" / "tarnwick";
}

// Copy the installed files the user's directory does not have yet; a file
// that is already there is never overwritten.
void FillUserDirectory(const fs::path& target, const char* argv0) {
  std::error_code ec;
  fs::create_directories(target, ec);
  for (const fs::path& source : InstalledDataCandidates(argv0)) {
    if (!fs::is_directory(source, ec)) continue;
    for (const auto& entry : fs::directory_iterator(source, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      fs::path to = target / entry.path().filename();
      if (!fs::exists(to, ec)) fs::copy_file(entry.path(), to, ec);
    }
    return;
  }
}

bool ChooseGameDirectory(const Options& o, const char* argv0, std::string& dir) {
  std::error_code ec;
  if (!o.dir.empty()) {
    if (!fs::is_directory(o.dir, ec)) {
      std::cout << "The game directory \"" << o.dir << "\" does not exist or is not a directory."
                << std::endl;
      return false;
    }
    dir = o.dir;
    return true;
  }
  tw::GameFiles here(".");
  if (here.exists("tkmap.pic")) {
    dir = ".";
    return true;
  }
  fs::path user = UserDataDirectory();
  FillUserDirectory(user, argv0);
  dir = user.string();
  return true;
}

// The platform set up for the game directory, and the game on it.
std::unique_ptr<tw::Game> MakeGame(tw::Platform& platform, const Options& o,
                                   const std::string& dir) {
  platform.files.setDirectory(dir);
  platform.printer.setDestination(o.printer.empty() ? (fs::path(dir) / "LPT1.TXT").string()
                                                    : o.printer);
  if (o.seed) platform.setFixedSeed(*o.seed);
  auto game = std::make_unique<tw::Game>(platform);
  platform.stateDump = [g = game.get()] { return tw::StateDumpJson(g->state); };
  return game;
}

// A script file read for a run; on failure the reason is printed.
std::optional<tw::Script> ReadScriptOption(const Options& o) {
  if (o.script.empty()) return tw::Script{};
  std::string error;
  auto script = tw::LoadScript(o.script, error);
  if (!script) std::cout << error << std::endl;
  return script;
}

int RunHeadless(const Options& o, const std::string& dir) {
  auto script = ReadScriptOption(o);
  if (!script) return kUsageError;
  tw::HeadlessOptions ho;
  ho.script = std::move(*script);
  ho.soundLogPath = o.soundLog;
  tw::HeadlessBackend backend(std::move(ho));
  tw::Platform platform(backend);
  auto game = MakeGame(platform, o, dir);
  int code = 0;
  try {
    code = tw::RunProgram(*game);
  } catch (const tw::RunFinished&) {
    code = 0;
  }
  platform.printer.endJob();
  bool ok = backend.finish();
  if (!o.screenshot.empty() && !backend.writeScreenshot(o.screenshot)) {
    std::cout << "Could not write the screenshot " << o.screenshot << std::endl;
    ok = false;
  }
  if (!o.state.empty() && !backend.writeState(o.state)) {
    std::cout << "Could not write the state dump " << o.state << std::endl;
    ok = false;
  }
  return ok ? code : 1;
}

int RunWindowed(const Options& o, const std::string& dir) {
  auto script = ReadScriptOption(o);
  if (!script) return kUsageError;
  tw::SdlOptions so;
  so.scale = o.scale;
  so.fullscreen = o.fullscreen;
  so.mute = o.mute;
  so.squarePixels = o.squarePixels;
  so.gameDirectory = dir;
  std::string error;
  auto backend = tw::SdlBackend::create(so, error);
  if (!backend) {
    std::cout << "Cannot initialize graphics, error #-2\n"
              << error << "\n"
              << "Tarnwick requires an EGA or VGA system to run." << std::endl;
    return 1;
  }
  // With a script the window plays it first; live input then takes over.
  tw::ScriptedBackend scripted(*backend, std::move(*script));
  int code = 0;
  {
    tw::Platform platform(scripted);
    auto game = MakeGame(platform, o, dir);
    code = tw::RunProgram(*game);
    platform.printer.endJob();
    backend->stopSound();
  }
  return code;
}

// The numbers of MAP.TRN from the game directory; on failure the reason is
// printed.
std::optional<std::vector<int>> ReadTerrainNumbers(const std::string& dir) {
  tw::GameFiles files(dir);
  auto lines = files.readLines(tw::kTerrainFile);
  if (!lines) {
    std::cout << "Cannot read " << tw::kTerrainFile << " in the game directory " << dir << "."
              << std::endl;
    return std::nullopt;
  }
  tw::TerrainNumbers t = tw::ParseTerrainNumbers(*lines);
  if (t.badLine != 0 || t.numbers.size() < size_t(tw::kTerrainLines)) {
    std::cout << tw::kTerrainFile << " in " << dir << " is damaged: ";
    if (t.badLine != 0)
      std::cout << "line " << t.badLine << " is not a whole number." << std::endl;
    else
      std::cout << "it has " << t.numbers.size() << " numbers, not " << tw::kTerrainLines << "."
                << std::endl;
    return std::nullopt;
  }
  return t.numbers;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

// --check-lake: each file's problems, or "ok"; exit 1 when any file has one
// or cannot be read.
int CheckLakes(const Options& o, const char* argv0) {
  std::string dir;
  if (!ChooseGameDirectory(o, argv0, dir)) return kUsageError;
  auto terrain = ReadTerrainNumbers(dir);
  if (!terrain) return 1;
  bool allGood = true;
  for (const std::string& path : o.checkLakes) {
    std::vector<std::string> problems;
    if (auto content = ReadWholeFile(path)) {
      problems = tw::CheckLakeFileName(fs::path(path).filename().string());
      for (std::string& p : tw::CheckLake(tw::SplitLines(*content), *terrain))
        problems.push_back(std::move(p));
    } else {
      problems.push_back("The file cannot be read.");
    }
    if (problems.empty()) {
      std::cout << path << ": ok\n";
      continue;
    }
    allGood = false;
    std::cout << path << ":\n";
    for (const std::string& p : problems) std::cout << "    " << p << '\n';
  }
  std::cout << std::flush;
  return allGood ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"Tarnwick: a bass-fishing tournament for one or two anglers.", "tarnwick"};
  app.set_version_flag("--version", std::string("Tarnwick ") + TARNWICK_VERSION);
  app.add_option("--dir", o.dir, "The game directory (lakes, pictures, records, saved game)");
  app.add_option("--seed", o.seed, "Derive every random seeding from N instead of the clock");
  app.add_flag("--headless", o.headless, "No window, no sound device, virtual time");
  app.add_option("--script", o.script, "Play this input script");
  app.add_option("--screenshot", o.screenshot, "Headless: write the screen as PNG at the end");
  app.add_option("--state", o.state, "Headless: write the game state as JSON at the end");
  app.add_option("--sound-log", o.soundLog, "Headless: log every speaker change to FILE");
  app.add_option("--printer", o.printer, "Print to FILE, or to '|command args'");
  app.add_option("--scale", o.scale, "Window size: N times 640 pixels wide")
      ->check(CLI::Range(1, 8));
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (Alt+Enter toggles)");
  app.add_flag("--mute", o.mute, "No sound");
  app.add_flag("--square-pixels", o.squarePixels, "Show 640 x 350 with square pixels");
  app.add_option("--check-lake", o.checkLakes, "Check lake files and report every problem");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : kUsageError;
  }

  if (!o.checkLakes.empty()) return CheckLakes(o, argv[0]);
  if (!o.headless && (!o.screenshot.empty() || !o.state.empty() || !o.soundLog.empty())) {
    std::cout << "--screenshot, --state and --sound-log belong to headless runs (--headless)."
              << std::endl;
    return kUsageError;
  }
  std::string dir;
  if (!ChooseGameDirectory(o, argv[0], dir)) return kUsageError;
  return o.headless ? RunHeadless(o, dir) : RunWindowed(o, dir);
}
