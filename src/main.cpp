// Part of Tarnwick, under the MIT licence (see LICENSE).
// The command line: choose the game directory and the backend, then run the
// program block. A windowed run also reads and remembers the player's window,
// sound and printer settings; a headless run leaves them alone, so that it
// plays the same everywhere.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "lake/lake_check.h"
#include "lake/lake_files.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_backend.h"
#include "platform/platform.h"
#include "platform/program_start.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/settings.h"
#include "platform/system_files.h"
#include "platform/user_dirs.h"
#include "shell/program.h"
#include "shell/state_dump.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;

// A file every game directory holds; the current directory counts as one
// when it has it.
constexpr const char* kGameDirectoryMark = "tkmap.pic";

struct Options {
  std::string dir;
  std::optional<uint64_t> seed;
  bool headless = false;
  std::string script;
  std::string screenshot;
  std::string state;
  std::string soundLog;
  std::vector<std::string> checkLakes;
  // Window, sound and printer for this run; a windowed run remembers them.
  tw::SettingsOverrides settings;
};

bool IsGameDirectory(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec) && tw::GameFiles(tw::os::Utf8Of(dir)).exists(kGameDirectoryMark);
}

// The installed game data: next to the program in a build tree; in an
// installation, found from where the program is (so a moved installation
// still finds its data), then where it was configured to go.
std::vector<fs::path> InstalledDataCandidates(const std::string& argv0) {
  std::vector<fs::path> out;
  std::error_code ec;
  fs::path exe = tw::os::PathOf(tw::os::ProgramFile());
  if (exe.empty()) exe = fs::absolute(tw::os::PathOf(argv0), ec);
  if (!exe.empty()) {
    out.push_back(exe.parent_path() / "game");
#ifdef TARNWICK_DATA_FROM_BINDIR
    out.push_back((exe.parent_path() / TARNWICK_DATA_FROM_BINDIR).lexically_normal());
#endif
  }
#ifdef TARNWICK_INSTALLED_DATA
  out.emplace_back(TARNWICK_INSTALLED_DATA);
#endif
  return out;
}

// Copies one file so that the copy appears whole or not at all: an
// interrupted first start must not leave a broken file that is then kept.
void CopyWhole(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::path part = to;
  part += ".part";
  if (fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec)) fs::rename(part, to, ec);
  if (ec) fs::remove(part, ec);
}

// Copy the installed files the user's directory does not have yet; a file
// that is already there (in any spelling) is never overwritten.
void FillUserDirectory(const fs::path& target, const std::string& argv0) {
  std::error_code ec;
  fs::create_directories(target, ec);
  if (!fs::is_directory(target, ec)) {
    std::cerr << "tarnwick: cannot make the game directory " << tw::os::Utf8Of(target) << std::endl;
    return;
  }
  tw::GameFiles user(tw::os::Utf8Of(target));
  for (const fs::path& source : InstalledDataCandidates(argv0)) {
    if (!IsGameDirectory(source)) continue;
    for (const auto& entry : fs::directory_iterator(source, ec)) {
      std::string name = tw::os::Utf8Of(entry.path().filename());
      if (entry.is_regular_file(ec) && !user.exists(name)) CopyWhole(entry.path(), target / name);
    }
    return;
  }
  if (!IsGameDirectory(target))
    std::cerr << "tarnwick: the installed game data was not found; use --dir DIR" << std::endl;
}

// The game directory of the run: the one given, the current one when it
// holds the game, or the user's own, filled from the installed files.
tw::Result<std::string> ChooseGameDirectory(const Options& o, const std::string& argv0) {
  std::error_code ec;
  if (!o.dir.empty()) {
    if (!fs::is_directory(tw::os::PathOf(o.dir), ec))
      return tw::Fail("The game directory \"" + o.dir + "\" does not exist or is not a directory.");
    return o.dir;
  }
  if (IsGameDirectory(".")) return std::string(".");
  fs::path user = tw::os::PathOf(tw::UserDataDirectory());
  FillUserDirectory(user, argv0);
  return tw::os::Utf8Of(user);
}

// The game directory, or the reason there is none printed.
tw::Result<std::string> GameDirectoryOrSay(const Options& o, const std::string& argv0) {
  tw::Result<std::string> dir = ChooseGameDirectory(o, argv0);
  if (!dir) std::cout << dir.reason() << std::endl;
  return dir;
}

// The platform set up for the game directory, and the game on it.
std::unique_ptr<tw::Game> MakeGame(tw::Platform& platform, const Options& o, const std::string& dir,
                                   const std::string& printer) {
  platform.files.setDirectory(dir);
  platform.printer.chooseDestination(printer, dir);
  if (o.seed) platform.setFixedSeed(*o.seed);
  auto game = std::make_unique<tw::Game>(platform);
  platform.stateDump = [g = game.get()] { return tw::StateDumpJson(g->state); };
  return game;
}

// A script file read for a run; on failure the reason is printed.
tw::Result<tw::Script> ReadScriptOption(const Options& o) {
  if (o.script.empty()) return tw::Script{};
  tw::Result<tw::Script> script = tw::LoadScript(o.script);
  if (!script) std::cout << script.reason() << std::endl;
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
  auto game = MakeGame(platform, o, dir, o.settings.printer.value_or(""));
  int code = 0;
  try {
    code = tw::RunProgram(*game);
  } catch (const tw::RunFinished&) {
    code = 0;
  }
  // Each report ended its own job and told the player of a failure; this
  // only closes what a run cut short left open.
  (void)platform.printer.endJob();
  bool ok = backend.finish().ok();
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

// --- The player's settings -------------------------------------------------

std::string SettingsPath() {
  return tw::os::Utf8Of(tw::os::PathOf(tw::UserConfigDirectory()) / "settings.ini");
}

void WarnOfSettings(const std::string& path, const std::string& warning) {
  std::cerr << "tarnwick: " << path << ": " << warning << " (ignored)" << std::endl;
}

// The remembered settings, or why there were none to read; a file that
// cannot be read and lines that cannot be used are reported, one a line,
// and otherwise ignored.
tw::Result<tw::ParsedSettings, tw::FileProblem> LoadPlayerSettings(const std::string& path) {
  auto loaded = tw::LoadSettingsFile(path);
  if (!loaded) {
    const std::string warning = tw::SettingsReadWarning(loaded.reason());
    if (!warning.empty()) WarnOfSettings(path, warning);
    return loaded;
  }
  for (const std::string& warning : loaded->warnings) WarnOfSettings(path, warning);
  return loaded;
}

void RememberPlayerSettings(const std::string& path, const tw::PlayerSettings& settings) {
  if (!tw::SaveSettingsFile(path, settings))
    std::cerr << "tarnwick: cannot write the settings file " << path << std::endl;
}

// The settings with what the player did to the window: fullscreen as left,
// and a size chosen by resizing it.
tw::PlayerSettings WithWindowState(tw::PlayerSettings settings, const tw::SdlWindowState& w) {
  settings.fullscreen = w.fullscreen;
  auto fits = [](int side) { return side >= tw::kMinWindowSide && side <= tw::kMaxWindowSide; };
  if (w.resized && fits(w.width) && fits(w.height)) {
    settings.windowWidth = w.width;
    settings.windowHeight = w.height;
  }
  return settings;
}

int RunWindowed(const Options& o, const std::string& dir) {
  auto script = ReadScriptOption(o);
  if (!script) return kUsageError;
  // Remembered settings, this run's options over them; remembered at once,
  // so they hold even when the run does not end normally.
  const std::string settingsPath = SettingsPath();
  const auto loaded = LoadPlayerSettings(settingsPath);
  const tw::PlayerSettings remembered = loaded ? loaded->settings : tw::PlayerSettings{};
  tw::PlayerSettings settings = remembered;
  tw::ApplyOverrides(settings, o.settings);
  if (!loaded || settings != remembered) RememberPlayerSettings(settingsPath, settings);
  tw::SdlOptions so;
  so.settings = settings;
  so.gameDirectory = dir;
  // The options panel's changes are remembered at once, and at the end
  // with the window as the player left it.
  so.settingsChanged = [&](const tw::PlayerSettings& changed) {
    settings = changed;
    RememberPlayerSettings(settingsPath, settings);
  };
  auto created = tw::SdlBackend::create(so);
  if (!created) {
    std::cout << "Cannot initialize graphics, error #-2\n"
              << created.reason() << "\n"
              << "Tarnwick requires an EGA or VGA system to run." << std::endl;
    return 1;
  }
  std::unique_ptr<tw::SdlBackend> backend = std::move(created).value();
  // With a script the window plays it first; live input then takes over.
  tw::ScriptedBackend scripted(*backend, std::move(*script));
  int code = 0;
  {
    tw::Platform platform(scripted);
    auto game = MakeGame(platform, o, dir, settings.printer);
    code = tw::RunProgram(*game);
    // Each report ended its own job and told the player of a failure; this
    // only closes what a run cut short left open.
    (void)platform.printer.endJob();
    backend->stopSound();
  }
  tw::PlayerSettings atExit = WithWindowState(settings, backend->windowState());
  if (atExit != settings) RememberPlayerSettings(settingsPath, atExit);
  return code;
}

// The numbers of MAP.TRN from the game directory, or why they cannot be had.
tw::Result<std::vector<int>> ReadTerrainNumbers(const std::string& dir) {
  tw::GameFiles files(dir);
  const std::string terrainFile(tw::kTerrainFile);
  auto lines = files.readLines(tw::kTerrainFile, tw::kTerrainFileLimit);
  if (!lines) return tw::Fail("Cannot read " + terrainFile + " in the game directory " + dir + ".");
  tw::TerrainNumbers t = tw::ParseTerrainNumbers(*lines);
  const std::string damaged = terrainFile + " in " + dir + " is damaged: ";
  if (t.badLine != 0)
    return tw::Fail(damaged + "line " + std::to_string(t.badLine) + " is not a whole number.");
  if (t.numbers.size() < size_t(tw::kTerrainLines))
    return tw::Fail(damaged + "it has " + std::to_string(t.numbers.size()) + " numbers, not " +
                    std::to_string(tw::kTerrainLines) + ".");
  return t.numbers;
}

// --check-lake: each file's problems, or "ok"; exit 1 when any file has one
// or cannot be read.
int CheckLakes(const Options& o, const std::string& argv0) {
  const auto chosen = GameDirectoryOrSay(o, argv0);
  if (!chosen) return kUsageError;
  const std::string& dir = *chosen;
  auto terrain = ReadTerrainNumbers(dir);
  if (!terrain) {
    std::cout << terrain.reason() << std::endl;
    return 1;
  }
  bool allGood = true;
  for (const std::string& path : o.checkLakes) {
    std::vector<std::string> problems;
    tw::FileBytes file = tw::ReadRegularFile(path, tw::kLakeFileLimit);
    if (file) {
      problems = tw::CheckLakeFileName(tw::os::Utf8Of(tw::os::PathOf(path).filename()));
      for (std::string& p : tw::CheckLake(tw::SplitLines(*file), *terrain))
        problems.push_back(std::move(p));
    } else if (file.reason() == tw::FileProblem::TooLarge) {
      problems.push_back("The file is larger than a lake file can be (" +
                         std::to_string(tw::kLakeFileLimit) +
                         " bytes: " + std::to_string(tw::kLakeFileLines) + " lines of at most " +
                         std::to_string(tw::kMapLineLength) + " characters).");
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

// --- The command line --------------------------------------------------------

void AddGameOptions(CLI::App& app, Options& o) {
  app.add_option("--dir", o.dir, "Game directory: lakes, pictures, records, saved game")
      ->option_text("DIR");
  app.add_option("--seed", o.seed, "Derive every random draw from N instead of the clock")
      ->option_text("N");
  app.add_option("--script", o.script, "Play the input script FILE, then take live input")
      ->option_text("FILE");
  app.add_option("--check-lake", o.checkLakes, "Check lake files, report every problem, exit")
      ->option_text("FILE...");
}

void AddHeadlessOptions(CLI::App& app, Options& o) {
  const char* group = "Headless runs";
  app.add_flag("--headless", o.headless, "No window or sound; virtual time; ends with the script")
      ->group(group);
  app.add_option("--screenshot", o.screenshot, "Write the screen to FILE (PNG) at the end")
      ->option_text("FILE")
      ->group(group);
  app.add_option("--state", o.state, "Write the game state to FILE (JSON) at the end")
      ->option_text("FILE")
      ->group(group);
  app.add_option("--sound-log", o.soundLog, "Write every speaker change to FILE")
      ->option_text("FILE")
      ->group(group);
}

void AddWindowOptions(CLI::App& app, tw::SettingsOverrides& s) {
  const char* group = "Window, sound and printer (remembered by windowed runs)";
  app.add_option("--scale", s.scale, "Window width N x 640 pixels, 1 to 8")
      ->check(CLI::Range(tw::kMinScale, tw::kMaxScale))
      ->option_text("N")
      ->group(group);
  app.add_flag_callback(
         "--fullscreen", [&s] { s.fullscreen = true; }, "Fill the screen (Alt+Enter toggles)")
      ->group(group);
  app.add_flag_callback(
         "--windowed", [&s] { s.fullscreen = false; }, "Play in a window")
      ->group(group);
  app.add_option_function<std::string>(
         "--aspect", [&s](const std::string& v) { s.squarePixels = v == "square"; },
         "Screen shape: 4:3 like the old monitor, or square pixels")
      ->check(CLI::IsMember({"4:3", "square"}))
      ->option_text("4:3|square")
      ->group(group);
  app.add_flag_callback(
         "--square-pixels", [&s] { s.squarePixels = true; }, "Same as --aspect square")
      ->group(group);
  app.add_option_function<std::string>(
         "--integer-scaling", [&s](const std::string& v) { s.integerScaling = v == "on"; },
         "Whole multiples of the screen size only, black all round")
      ->check(CLI::IsMember({"on", "off"}))
      ->option_text("on|off")
      ->group(group);
  app.add_option("--volume", s.volume, "Sound volume, 0 (silent) to 100")
      ->check(CLI::Range(0, 100))
      ->option_text("0..100")
      ->group(group);
  app.add_flag_callback(
         "--mute", [&s] { s.mute = true; }, "No sound")
      ->group(group);
  app.add_flag_callback(
         "--sound", [&s] { s.mute = false; }, "Sound again after --mute")
      ->group(group);
  app.add_option("--printer", s.printer, "Print to file DEST or to '|command args'")
      ->option_text("DEST")
      ->group(group);
}

// Options given together that ask for opposite things; prints the first
// such pair.
bool HasContradiction(const CLI::App& app) {
  const char* opposites[][2] = {
      {"--fullscreen", "--windowed"}, {"--mute", "--sound"}, {"--aspect", "--square-pixels"}};
  for (const auto& [a, b] : opposites) {
    if (app.count(a) > 0 && app.count(b) > 0) {
      std::cout << a << " and " << b << " cannot be given together." << std::endl;
      return true;
    }
  }
  return false;
}

// A printer file named relative to the folder the program was started in,
// as an absolute path: it is remembered for runs started elsewhere.
void MakePrinterPathAbsolute(tw::SettingsOverrides& s) {
  if (s.printer) s.printer = tw::AbsolutePrinterDestination(*s.printer);
}

}  // namespace

int main(int argc, char** argv) {
  tw::os::UseParentConsole();
  const std::vector<std::string> args = tw::os::ProgramArguments(argc, argv);
  Options o;
  CLI::App app{"Tarnwick: a bass-fishing tournament for one or two anglers.", "tarnwick"};
  app.set_version_flag("--version", std::string("tarnwick ") + TARNWICK_VERSION,
                       "Print the version and exit");
  app.set_help_flag("--help,-h", "Print this help and exit");
  app.footer(
      "Without --dir the game directory is the current folder when it holds the game's\n"
      "pictures (tkmap.pic), otherwise $XDG_DATA_HOME/tarnwick (~/.local/share/tarnwick),\n"
      "which is filled from the installed data and keeps saves, records and TKCONFIG.TXT.\n"
      "Settings: $XDG_CONFIG_HOME/tarnwick/settings.ini (~/.config/tarnwick/settings.ini).\n"
      "The printer's default, DEST '', is LPT1.TXT in the game directory.");
  AddGameOptions(app, o);
  AddHeadlessOptions(app, o);
  AddWindowOptions(app, o.settings);
  try {
    std::vector<const char*> given;
    for (const std::string& a : args) given.push_back(a.c_str());
    app.parse(static_cast<int>(given.size()), given.data());
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : kUsageError;
  }
  if (HasContradiction(app)) return kUsageError;
  MakePrinterPathAbsolute(o.settings);

  if (!o.checkLakes.empty()) return CheckLakes(o, args[0]);
  if (!o.headless && (!o.screenshot.empty() || !o.state.empty() || !o.soundLog.empty())) {
    std::cout << "--screenshot, --state and --sound-log belong to headless runs (--headless)."
              << std::endl;
    return kUsageError;
  }
  const auto dir = GameDirectoryOrSay(o, args[0]);
  if (!dir) return kUsageError;
  return o.headless ? RunHeadless(o, *dir) : RunWindowed(o, *dir);
}
