// Part of Tarnwick, under the MIT licence (see LICENSE).
// Start-up of the windowed game, as a person sees it: from starting the
// program to its window showing the title picture, read back from the X
// server. Each run starts from a fresh copy of the game directory (@DIR@).
// Run under an X server whose root window is black (Xvfb -br):
//   title_time REPS GAME_DIR -- COMMAND ARGS...
// e.g. title_time 10 build/game -- build/tarnwick --dir @DIR@ --mute
// The window opens black; the title counts as shown once a quarter of the
// pixels on three rows across it are not black.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "stats.h"
#include "x_display.h"

namespace {

using bench::Clock;

constexpr double kGiveUpMs = 5000;
constexpr char kTitle[] = "Tarnwick";

bool ShowsPicture(Display* d, Window w) {
  bench::Region whole = bench::WholeWindow(d, w);
  int lit = 0, total = 0;
  for (double at : {0.2, 0.5, 0.8}) {
    bench::Region row{0, static_cast<int>(whole.h * at), whole.w, 1};
    for (uint32_t pixel : bench::ReadPixels(d, w, row)) lit += pixel != 0;
    total += whole.w;
  }
  return total > 0 && lit * 4 > total;
}

// The newest top-level window of ours mapped since the last look, or 0.
Window MappedWindow(Display* d) {
  Window found = 0;
  while (XPending(d)) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == MapNotify && bench::WindowName(d, event.xmap.window) == kTitle)
      found = event.xmap.window;
  }
  return found;
}

struct Timing {
  double mappedMs = -1, titleMs = -1;
};

Timing TimeOneStart(Display* d, const std::vector<std::string>& command) {
  Timing t;
  Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, True);
  auto start = Clock::now();
  pid_t pid = bench::Spawn(command);
  Window w = 0;
  while (bench::MsBetween(start, Clock::now()) < kGiveUpMs) {
    // The window may be made again once the renderer is chosen: the newest
    // one mapped is the one that will show the title.
    if (Window mapped = MappedWindow(d)) {
      w = mapped;
      t.mappedMs = bench::MsBetween(start, Clock::now());
    }
    if (w && ShowsPicture(d, w)) {
      t.titleMs = bench::MsBetween(start, Clock::now());
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  XSelectInput(d, root, 0);
  kill(pid, SIGTERM);
  bench::WaitFor(pid);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: title_time REPS GAME_DIR -- COMMAND ARGS...\n");
    return 2;
  }
  int reps = std::atoi(argv[1]);
  std::string source = argv[2];
  std::vector<std::string> command(argv + 4, argv + argc);
  Display* d = bench::OpenDisplay();
  if (!d) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  std::vector<double> mapped, title;
  int failures = 0;
  for (int i = 0; i < reps; ++i) {
    std::string dir = bench::CopyOfGameDirectory(source);
    Timing t = TimeOneStart(d, bench::WithDirectory(command, dir));
    std::filesystem::remove_all(dir);
    if (t.titleMs < 0) {
      std::fprintf(stderr, "start %d: %s\n", i + 1,
                   t.mappedMs < 0 ? "no window appeared" : "the window stayed black");
      ++failures;
      continue;
    }
    mapped.push_back(t.mappedMs);
    title.push_back(t.titleMs);
  }
  bench::Summary m = bench::Summarize(mapped), s = bench::Summarize(title);
  std::printf("title: median %.0f ms (best %.0f, worst %.0f; window up at %.0f ms; %zu starts)\n",
              s.median, s.best, s.worst, m.median, s.count);
  if (failures) std::printf("%d starts showed nothing\n", failures);
  XCloseDisplay(d);
  return failures ? 1 : 0;
}
