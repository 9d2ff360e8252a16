// Part of Tarnwick, under the MIT licence (see LICENSE).
// Wall time and peak memory of a whole headless run, repeated: each run
// starts from a fresh copy of the game directory (@DIR@ on the command line).
//   run_timed REPS GAME_DIR -- COMMAND ARGS...
// e.g. run_timed 10 build/game -- build/tarnwick --headless --dir @DIR@
// Prints the median, best and worst wall time and the peak resident memory
// (the largest resident set each run reached, median over the runs).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "stats.h"

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: run_timed REPS GAME_DIR -- COMMAND ARGS...\n");
    return 2;
  }
  int reps = std::atoi(argv[1]);
  std::string source = argv[2];
  std::vector<std::string> command(argv + 4, argv + argc);
  std::vector<double> wallMs, rssMb;
  int failures = 0;
  for (int i = 0; i < reps; ++i) {
    std::string dir = bench::CopyOfGameDirectory(source);
    auto start = bench::Clock::now();
    pid_t pid = bench::Spawn(bench::WithDirectory(command, dir));
    bench::Ended e = bench::WaitFor(pid);
    wallMs.push_back(bench::MsBetween(start, bench::Clock::now()));
    rssMb.push_back(e.maxRssKb / 1024.0);
    if (!WIFEXITED(e.status) || WEXITSTATUS(e.status) != 0) ++failures;
    std::filesystem::remove_all(dir);
  }
  bench::Summary wall = bench::Summarize(wallMs), rss = bench::Summarize(rssMb);
  std::printf("time: median %.1f ms (best %.1f, worst %.1f; %d runs)\n", wall.median, wall.best,
              wall.worst, reps);
  std::printf("memory: peak %.1f MB (median of the runs; most %.1f MB)\n", rss.median, rss.worst);
  if (failures) std::printf("%d runs failed\n", failures);
  return failures ? 1 : 0;
}
