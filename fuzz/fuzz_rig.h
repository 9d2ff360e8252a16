// Part of Tarnwick, under the MIT licence (see LICENSE).
// What the loader harnesses share: one game on the headless backend over a
// game directory of its own, made once per process and put back to the same
// start before every input, so that an input always meets the same game and
// a finding replays from its input alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"

namespace tw::fuzz {

class FuzzGame {
 public:
  // A fresh directory (on a memory file system where there is one) holding
  // copies of the named files of the built game directory.
  explicit FuzzGame(std::initializer_list<std::string_view> gameFiles = {});
  ~FuzzGame();
  FuzzGame(const FuzzGame&) = delete;
  FuzzGame& operator=(const FuzzGame&) = delete;

  Game& game() { return *game_; }
  Platform& platform() { return *platform_; }

  // The current state becomes the one every input starts from.
  void keepStart();
  // The state, the random generator, the graphics settings and the input
  // devices as keepStart left them, and the input the game is given from
  // now on (written in the input-script language; none by default).
  void reset(const Script& input = Script{});

  // Replace or remove a file of the game directory (written plainly: no
  // temporary file, no sync, as the game's own writes do).
  void put(std::string_view name, std::string_view bytes) const;
  void remove(std::string_view name) const;

  // A script the rig itself writes; a mistake in it stops the harness.
  static Script ScriptOf(std::string_view text);

 private:
  std::filesystem::path dir_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<GameState> start_;
  MouseDevice startMouse_;
  JoystickDevice startJoystick_;
};

// Runs one load. A loader that ends the program on fatal input (ProgramExit)
// or waits for input the harness did not give (RunFinished) has refused the
// input as the game would: expected behaviour, not a finding. True when the
// load ran to its end.
template <typename Load>
bool Survives(Load&& load) {
  try {
    load();
    return true;
  } catch (const ProgramExit&) {
  } catch (const RunFinished&) {
  }
  return false;
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A finding of the harness's own checks: a message and an abort, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(std::string_view what);

}  // namespace tw::fuzz
