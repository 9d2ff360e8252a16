// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "fuzz_rig.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/game_state.h"
#include "shell/quit.h"

// Undefined behaviour stops a harness at once, as an address error does, so
// that libFuzzer keeps the input. The environment's UBSAN_OPTIONS still win.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

namespace tw::fuzz {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDirectoryPrefix = "tarnwick-fuzz-";

// A harness stopped by a finding or a signal leaves its directory behind;
// the next one clears those whose process is gone.
void RemoveAbandonedDirectories(const fs::path& base) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kDirectoryPrefix)) continue;
    const long pid = std::strtol(name.c_str() + kDirectoryPrefix.size(), nullptr, 10);
    if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
  }
}

fs::path FreshDirectory() {
  std::error_code ec;
  const fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  RemoveAbandonedDirectories(base);
  fs::path dir = base / (std::string(kDirectoryPrefix) + std::to_string(::getpid()));
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", int(what.size()), what.data());
  std::abort();
}

Script FuzzGame::ScriptOf(std::string_view text) {
  auto script = ParseScript(text);
  if (!script) Fail("the rig's own script does not parse: " + script.reason().reason);
  return std::move(*script);
}

FuzzGame::FuzzGame(std::initializer_list<std::string_view> gameFiles)
    : dir_(FreshDirectory()),
      backend_(std::make_unique<HeadlessBackend>(HeadlessOptions{})),
      platform_(std::make_unique<Platform>(*backend_)),
      game_(std::make_unique<Game>(*platform_)),
      start_(std::make_unique<GameState>()) {
  InstallShellHooks(*game_);
  for (std::string_view name : gameFiles)
    fs::copy_file(fs::path(TARNWICK_GAME_DIR) / name, dir_ / name,
                  fs::copy_options::overwrite_existing);
  platform_->files.setDirectory(dir_.string());
  // The game's last words on a fatal file go to the console: thousands of
  // them a second would only slow the run. libFuzzer reports on stderr.
  if (!std::freopen("/dev/null", "w", stdout)) Fail("cannot silence the console");
  platform_->setFixedSeed(1);
  // Nobody listens: a log of every tone would only grow from run to run.
  platform_->speaker.setListener({});
  SetInitialSetupValues(game_->state);
  game_->state.screen.maxX = game_->gfx.getMaxX();
  game_->state.screen.maxY = game_->gfx.getMaxY();
  keepStart();
}

FuzzGame::~FuzzGame() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void FuzzGame::keepStart() {
  *start_ = game_->state;
  startMouse_ = platform_->mouse;
  startJoystick_ = platform_->joystick;
}

void FuzzGame::reset(const Script& input) {
  game_->state = *start_;
  game_->random.seed(1);
  game_->gfx.graphDefaults();
  platform_->keys.clear();
  platform_->mouse = startMouse_;
  platform_->joystick = startJoystick_;
  backend_->replaceScript(input);
}

void FuzzGame::put(std::string_view name, std::string_view bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) Fail("cannot write " + std::string(name) + " into the rig's directory");
}

void FuzzGame::remove(std::string_view name) const {
  std::error_code ec;
  fs::remove(dir_ / name, ec);
}

}  // namespace tw::fuzz
