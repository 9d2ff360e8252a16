// Part of Tarnwick, under the MIT licence (see LICENSE).
// The headless backend: no window and no audio device. Time is virtual (each
// pass of the game's main loop costs one millisecond), input comes from an
// input script, and the speaker's changes can be logged to a file. Two runs
// with the same script and seed therefore do exactly the same things.
//
// Use: construct it before the Platform (which keeps a reference to it),
// run the game, catch RunFinished, then call finish().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/headless/script_feeder.h"

namespace tw {

// What a script source is told when the game waits for input and the script
// has run out.
struct InputRequest {
  uint64_t now = 0;          // virtual milliseconds
  uint64_t usedUpSince = 0;  // when the last event was given or the last wait ended
  // The shortest wait to write in front of the events a source gives now:
  // with it, or any longer one, a replay of the whole script as one file
  // gives them when this run does.
  int catchUpMs() const { return static_cast<int>(now + 1 - usedUpSince); }
};
// More script, played next; none ends the run as a used-up script does.
using ScriptSource = std::function<Script(const InputRequest&)>;

struct HeadlessOptions {
  Script script;
  // Where the sound log goes; empty for none.
  std::string soundLogPath;
  // The calendar time at virtual millisecond 0: fixed, so runs repeat.
  DateTime start{2026, 6, 6, 6, 0, 0, 0};
  // Asked whenever the game waits for input and the script is used up, so a
  // driver can play as it goes, seeing the game after each of its inputs.
  ScriptSource source = nullptr;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessOptions options);
  ~HeadlessBackend() override;

  void attach(Platform& platform) override;
  void pump(InputDevice device) override;
  int idle(int timeoutMs) override;
  void delay(int ms) override;
  uint64_t nowMs() override { return now_; }
  DateTime dateTime() override;
  void present() override {}
  void showFatal(std::string_view) override {}

  // Write the sound log file (when one was asked for). Done before
  // RunFinished is thrown and again by the destructor if anything was added.
  Status finish();

  // The visible page as a PNG / the game state (Platform::stateDump) as
  // text, each replacing the file through a rename. The state fails too
  // when no dump function is set.
  Status writeScreenshot(const std::string& path);
  Status writeState(const std::string& path);

  // "<virtual ms> <Hz>" lines, one per speaker change so far.
  const std::string& soundLog() const { return soundLog_; }
  bool scriptUsedUp() const { return feeder_.usedUp(); }
  // Go on with another script from now on; what was left of the old one is
  // dropped. Lets one backend serve many short runs (the fuzz harnesses).
  void replaceScript(Script script);

  // Pumps in a row without idle() or delivery after which the game is taken
  // to be waiting, so a loop that forgot to idle cannot hang a run.
  static constexpr int kPumpsBeforeIdle = 1'000'000;
  // How long an event waits for the game to read its device before it is
  // given anyway, while the game waits on another device.
  static constexpr uint64_t kCrossDeviceMs = ScriptFeeder::kCrossDeviceMs;

 private:
  void advance(uint64_t ms);
  void idleStep();
  void logSound(int hz);
  bool refillFromSource();

  Platform* platform_ = nullptr;
  ScriptFeeder feeder_;
  ScriptSource source_;
  std::string soundLogPath_;
  DateTime start_;

  uint64_t now_ = 0;
  int pumpsWithoutIdle_ = 0;

  std::string soundLog_;
  bool soundLogWritten_ = true;
};

}  // namespace tw
