// Part of Tarnwick, under the MIT licence (see LICENSE).
// tarnwick_soak: plays many days of Tarnwick headless with random but
// plausible input and checks, whenever the game waits for input, what a
// player relies on (tools/soak/invariants.h). Runs seed after seed until the
// time is up; on a broken invariant it prints what broke and writes the
// script played so far, which replays the run exactly:
//
//   tarnwick_soak --seed S --seconds T [--days N] [--dir GAMEDIR] [--out FILE.script]
//
//   --seed S      the first run's seed; the next runs take S+1, S+2, ...
//   --seconds T   wall time for all runs together
//   --days N      days each run plays (default 6)
//   --dir DIR     the game directory to copy for each run (default: the built one)
//   --out FILE    where a failing run's script goes (default soak-failure-<seed>.script)
//
// Exit code 0 when every invariant held, 1 when one broke, 2 for a bad
// command line.

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "soak/soak_run.h"

namespace {

using tw::soak::WallClock;

// Wall time without a single wait for input after which the game is taken
// to be stuck in a loop of its own.
constexpr auto kStuckWallTime = std::chrono::seconds(60);

struct Options {
  uint64_t seed = 1;
  double seconds = 60;
  int days = 6;
  std::string dir = TARNWICK_GAME_DIR;
  std::string out;
};

bool ParseNumber(std::string_view text, auto& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// Every option takes a value; --seed and --seconds must be given.
bool ParseOptions(int argc, char** argv, Options& o) {
  if (argc % 2 == 0) return false;
  bool seed = false, seconds = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i], value = argv[i + 1];
    bool good = true;
    if (name == "--seed") {
      good = seed = ParseNumber(value, o.seed);
    } else if (name == "--seconds") {
      good = seconds = ParseNumber(value, o.seconds) && o.seconds > 0;
    } else if (name == "--days") {
      good = ParseNumber(value, o.days) && o.days >= 1;
    } else if (name == "--dir") {
      o.dir = value;
    } else if (name == "--out") {
      o.out = value;
    } else {
      good = false;
    }
    if (!good) return false;
  }
  return seed && seconds;
}

std::string FailureScriptPath(const Options& o, uint64_t seed) {
  return o.out.empty() ? "soak-failure-" + std::to_string(seed) + ".script" : o.out;
}

void ReportFailure(const Options& o, uint64_t seed, const std::string& script,
                   const std::string& what, const std::string& values, const std::string& when) {
  const std::string path = FailureScriptPath(o, seed);
  std::ofstream(path, std::ios::binary) << script;
  std::cout << "soak: seed " << seed << ": " << what << "\n"
            << "  " << values << "\n"
            << (when.empty() ? "" : "  at " + when + "\n") << "  the script played: " << path
            << "\n"
            << "  replay on a fresh copy of the game directory:\n"
            << "    cp -r " << o.dir << " /tmp/tarnwick-replay && tarnwick --headless --dir "
            << "/tmp/tarnwick-replay --seed " << seed << " --script " << path
            << " --state /tmp/tarnwick-replay/end.json" << std::endl;
}

// A game that stops waiting for input altogether never reaches a look, so
// a thread of its own notices and writes the script out.
class Watchdog {
 public:
  Watchdog(const Options& o, tw::soak::ScriptLog& log)
      : thread_([this, &o, &log] {
          while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (done_ || log.sinceLastWait() < kStuckWallTime) continue;
            ReportFailure(o, log.seed(), log.text(), "the game stopped waiting for input",
                          "no wait for input in 60 s of wall time", "");
            _exit(1);
          }
        }) {}
  ~Watchdog() {
    done_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> done_ = false;
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::cerr << "usage: tarnwick_soak --seed S --seconds T [--days N] [--dir GAMEDIR] "
                 "[--out FILE.script]\n";
    return 2;
  }
  const auto start = WallClock::now();
  const auto deadline = start + std::chrono::duration_cast<WallClock::duration>(
                                    std::chrono::duration<double>(o.seconds));

  tw::soak::ScriptLog log;
  Watchdog watchdog(o, log);
  int runs = 0, days = 0, tournaments = 0, quits = 0, timeOuts = 0;
  long inputs = 0, casts = 0, landed = 0;
  uint64_t virtualMs = 0;
  uint64_t seed = o.seed;
  for (; WallClock::now() < deadline; ++seed) {
    const auto runStart = WallClock::now();
    const tw::soak::RunOutcome outcome = tw::soak::PlayOneRun({seed, o.dir, o.days, deadline}, log);
    const tw::soak::RunFigures& f = outcome.figures;
    std::printf(
        "soak: seed %llu: %d days (%d timed out), %d tournaments, %ld inputs, %ld casts, %ld fish "
        "landed, %.1f virtual hours, %.1f s\n",
        static_cast<unsigned long long>(seed), f.days, f.timeOuts, f.tournaments, f.inputs, f.casts,
        f.fishLanded, f.virtualMs / 3.6e6,
        std::chrono::duration<double>(WallClock::now() - runStart).count());
    std::fflush(stdout);
    ++runs;
    days += outcome.figures.days;
    tournaments += outcome.figures.tournaments;
    inputs += outcome.figures.inputs;
    casts += f.casts;
    landed += f.fishLanded;
    timeOuts += f.timeOuts;
    virtualMs += outcome.figures.virtualMs;
    quits += outcome.figures.quit;
    if (outcome.failure) {
      const auto& f = *outcome.failure;
      ReportFailure(o, seed, log.text(), f.what, f.values, f.when);
      return 1;
    }
  }
  const double wall = std::chrono::duration<double>(WallClock::now() - start).count();
  std::printf(
      "soak: %d runs (seeds %llu..%llu), %d days (%d timed out) in %d tournaments, %ld inputs, "
      "%ld casts, %ld fish landed, %d quits, %.1f virtual hours, %.1f s wall; every invariant "
      "held\n",
      runs, static_cast<unsigned long long>(o.seed), static_cast<unsigned long long>(seed - 1),
      days, timeOuts, tournaments, inputs, casts, landed, quits, virtualMs / 3.6e6, wall);
  return 0;
}
