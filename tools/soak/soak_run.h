// Part of Tarnwick, under the MIT licence (see LICENSE).
// One soak run: a fresh copy of the game directory, the game on a headless
// backend whose script the player lengthens input by input, the invariants
// looked at whenever the game waits for input, and what the run came to.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace tw::soak {

using WallClock = std::chrono::steady_clock;

// The script a run has played so far, kept where a watchdog on another
// thread can write it out when the game stops waiting for input at all.
class ScriptLog {
 public:
  void start(uint64_t seed, const std::string& text);
  void append(const std::string& text);
  std::string text() const;
  uint64_t seed() const;
  // The wall time since the game last waited for input.
  WallClock::duration sinceLastWait() const;
  void waited();

 private:
  mutable std::mutex mutex_;
  std::string text_;
  uint64_t seed_ = 0;
  WallClock::time_point lastWait_ = WallClock::now();
};

struct RunSettings {
  uint64_t seed = 1;
  std::string gameDir;
  int days = 6;                    // days to play before the run ends
  WallClock::time_point deadline;  // the run ends at this wall time at the latest
};

struct RunFigures {
  int days = 0;  // days played, the last perhaps in part
  int tournaments = 0;
  long inputs = 0;
  uint64_t virtualMs = 0;
  bool quit = false;  // ended with the player's quit
  long casts = 0, fishLanded = 0;
  int timeOuts = 0;
};

struct RunFailure {
  std::string what;    // the invariant broken, or the trouble
  std::string values;  // the figures that show it
  std::string when;    // where in the run
};

struct RunOutcome {
  RunFigures figures;
  std::optional<RunFailure> failure;
};

// A virtual time after which a key the game has not read counts as a hang.
constexpr uint64_t kKeyUnreadMs = 3 * 60 * 1000;

RunOutcome PlayOneRun(const RunSettings& settings, ScriptLog& log);

}  // namespace tw::soak
