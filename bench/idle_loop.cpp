// Part of Tarnwick, under the MIT licence (see LICENSE).
// Measures what a window costs while nothing happens: the game's way of
// waiting (idle with a timeout, woken by input) against a loop that only
// polls the devices. Run under a display (Xvfb is fine):
//   idle_loop idle|poll|sleep1 SECONDS
// and read the CPU time it prints at the end. With "latency", every key that
// arrives is answered by drawing and presenting; the time from the key's
// arrival in the program to the presented frame is printed at the end
// (send keys with xdotool meanwhile).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: idle_loop idle|poll|sleep1 SECONDS\n");
    return 2;
  }
  std::string mode = argv[1];
  double seconds = std::atof(argv[2]);
  tw::SdlOptions options;
  options.settings.mute = std::getenv("BENCH_SOUND") == nullptr;
  auto created = tw::SdlBackend::create(options);
  if (!created) {
    std::fprintf(stderr, "no window: %s\n", created.reason().c_str());
    return 1;
  }
  std::unique_ptr<tw::SdlBackend> backend = std::move(created).value();
  double cpu = 0, wall = 0;
  long passes = 0;
  {
    tw::Platform platform(*backend);
    platform.gfx.setColor(14);
    platform.gfx.outTextXY(30, 175, "Waiting...");
    platform.present();
    double cpuStart = CpuSeconds();
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double worstMs = 0, totalMs = 0;
    int keys = 0;
    while (elapsed() < seconds) {
      // One pass reads every device, as the main loop does.
      platform.joystickButtons();
      bool key = platform.keyPressed();
      platform.mouseRead();
      if (key && mode == "latency") {
        double arrived = elapsed();
        platform.readKey();
        platform.gfx.setFillStyle(tw::kSolidFill, 1 + keys % 15);
        platform.gfx.bar(100, 100, 300, 200);
        platform.present();
        double ms = (elapsed() - arrived) * 1000;
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
        ++keys;
      }
      if (mode == "idle" || mode == "latency")
        platform.idle(50);
      else if (mode == "sleep1")
        platform.idle(1);
      ++passes;
    }
    if (keys > 0)
      std::printf("latency: %d keys, key to presented frame %.1f ms on average, %.1f ms at worst\n",
                  keys, totalMs / keys, worstMs);
    cpu = CpuSeconds() - cpuStart;
    wall = elapsed();
    backend->stopSound();
  }
  std::printf("%s: %.1f %% of one core (%.2f s CPU in %.2f s, %ld passes)\n", mode.c_str(),
              100.0 * cpu / wall, cpu, wall, passes);
  return 0;
}
