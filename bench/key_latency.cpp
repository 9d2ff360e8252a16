// Part of Tarnwick, under the MIT licence (see LICENSE).
// Key to screen in the real game: a cursor key is typed into the game's
// window through the X server (as a keyboard would), and the clock stops
// when the window's pixels show the keyboard pointer moved. The game must
// be running in a day with the partner on the keyboard; Right and Left
// alternate, so the pointer moves back and forth between two places.
//   key_latency [KEYS] [WINDOW_TITLE]
// First finds the part of the window the pointer keys change (one Right and
// one Left, read back at leisure), then reads only that part while timing.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "stats.h"
#include "x_display.h"

namespace {

using bench::Clock;

constexpr double kSettleMs = 400;   // time given to a key while calibrating
constexpr double kGiveUpMs = 1000;  // a key whose effect never shows

void SleepMs(double ms) {
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

void TypeKey(Display* d, KeySym key) {
  bench::SendKey(d, key, true);
  bench::SendKey(d, key, false);
}

bench::Region Union(const bench::Region& a, const bench::Region& b) {
  if (a.w == 0) return b;
  if (b.w == 0) return a;
  int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
  int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
  return {x1, y1, x2 - x1, y2 - y1};
}

// Where Right and then Left change the window.
bench::Region PointerRegion(Display* d, Window w) {
  bench::Region whole = bench::WholeWindow(d, w);
  auto start = bench::ReadPixels(d, w, whole);
  TypeKey(d, XK_Right);
  SleepMs(kSettleMs);
  auto moved = bench::ReadPixels(d, w, whole);
  TypeKey(d, XK_Left);
  SleepMs(kSettleMs);
  auto back = bench::ReadPixels(d, w, whole);
  if (start.empty() || moved.empty() || back.empty()) return {};
  return Union(bench::ChangedPart(start, moved, whole), bench::ChangedPart(moved, back, whole));
}

// Milliseconds from the key going down to the region showing a change;
// negative when it never did.
double TimeOneKey(Display* d, Window w, const bench::Region& region, KeySym key) {
  auto before = bench::ReadPixels(d, w, region);
  auto start = Clock::now();
  bench::SendKey(d, key, true);
  double ms = -1;
  for (;;) {
    auto now = bench::ReadPixels(d, w, region);
    double elapsed = bench::MsBetween(start, Clock::now());
    if (!now.empty() && now != before) {
      ms = elapsed;
      break;
    }
    if (elapsed > kGiveUpMs) break;
  }
  bench::SendKey(d, key, false);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  int keys = argc > 1 ? std::atoi(argv[1]) : 40;
  std::string title = argc > 2 ? argv[2] : "Tarnwick";
  Display* d = bench::OpenDisplay();
  if (!d) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  Window w = 0;
  for (int i = 0; i < 100 && !w; ++i) {
    w = bench::FindNamedWindow(d, title);
    if (!w) SleepMs(100);
  }
  if (!w) {
    std::fprintf(stderr, "no window named %s\n", title.c_str());
    return 1;
  }
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  SleepMs(200);

  bench::Region region = PointerRegion(d, w);
  if (region.w == 0) {
    std::fprintf(stderr, "the pointer keys changed nothing in the window\n");
    return 1;
  }
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> pause(80, 200);
  std::vector<double> samples;
  int missed = 0;
  for (int i = 0; i < keys; ++i) {
    double ms = TimeOneKey(d, w, region, i % 2 == 0 ? XK_Right : XK_Left);
    if (ms < 0)
      ++missed;
    else
      samples.push_back(ms);
    // Keys come at no fixed phase of the display refresh.
    SleepMs(pause(random));
  }
  bench::Summary s = bench::Summarize(samples);
  std::printf("key to screen: median %.1f ms, p95 %.1f ms, worst %.1f ms (%zu keys)\n", s.median,
              s.p95, s.worst, s.count);
  if (missed)
    std::printf("%d keys never showed (read back %d x %d pixels)\n", missed, region.w, region.h);
  XCloseDisplay(d);
  return missed == 0 && s.count > 0 ? 0 : 1;
}
