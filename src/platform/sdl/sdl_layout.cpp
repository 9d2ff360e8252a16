// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/sdl_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/devices.h"
#include "platform/framebuffer.h"
#include "platform/gamepad.h"

namespace tw {

namespace {

// The page's display shape as width : height.
constexpr int kAspectW = 4, kAspectH = 3;

void DisplayShape(bool squarePixels, int& aw, int& ah) {
  aw = squarePixels ? kScreenWidth : kAspectW;
  ah = squarePixels ? kScreenHeight : kAspectH;
}

}  // namespace

ViewRect LetterboxRect(int outW, int outH, bool squarePixels) {
  int aw, ah;
  DisplayShape(squarePixels, aw, ah);
  ViewRect r;
  // Cross-multiplying compares the shapes without fractions. At 4:3, 1920 x 1080 gives 5760 >
  // 4320, so height limits: h = 1080, w = 1440, x = 240.
  if (static_cast<long>(outW) * ah > static_cast<long>(outH) * aw) {
    r.h = outH;
    r.w = static_cast<int>((static_cast<long>(outH) * aw + ah / 2) / ah);
  } else {
    r.w = outW;
    r.h = static_cast<int>((static_cast<long>(outW) * ah + aw / 2) / aw);
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

WindowSize WindowSizeForScale(int n, bool squarePixels) {
  // A scale of zero or less counts as 1.
  n = std::max(1, n);
  int aw, ah;
  DisplayShape(squarePixels, aw, ah);
  int w = n * kScreenWidth;
  return {w, (w * ah + aw / 2) / aw};
}

int IntegerScaledWidth(int k, bool squarePixels) {
  if (squarePixels) return k * kScreenWidth;
  long h = static_cast<long>(k) * kScreenHeight;
  // Rounds h * 4 / 3 to nearest, doubled so that half the divisor stays whole: k = 2 gives 5603 /
  // 6 = 933.
  return static_cast<int>((h * 2 * kAspectW + kAspectH) / (2 * kAspectH));
}

ViewRect IntegerScaledRect(int outW, int outH, bool squarePixels) {
  // The starting k already fits the height, so only width is tested below. Width shrinks with k,
  // which ends the loop by k = 0 at the latest.
  for (int k = outH / kScreenHeight; IntegerScaledWidth(k, squarePixels) >= kScreenWidth; --k) {
    int w = IntegerScaledWidth(k, squarePixels);
    if (w > outW) continue;
    int h = k * kScreenHeight;
    return {(outW - w) / 2, (outH - h) / 2, w, h, true};
  }
  return LetterboxRect(outW, outH, squarePixels);
}

ScreenPoint OutputToScreen(const ViewRect& rect, double px, double py) {
  // An empty rectangle would divide by zero below.
  if (rect.w <= 0 || rect.h <= 0) return {0, 0};
  int x = static_cast<int>(std::floor((px - rect.x) * kScreenWidth / rect.w));
  int y = static_cast<int>(std::floor((py - rect.y) * kScreenHeight / rect.h));
  // A point exactly on the right edge computes to 640 and is held at 639.
  return {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

int PrescaleFactor(int target, int source, int maxFactor) {
  if (source <= 0) return 1;
  // Division rounded up: target 1440 from source 640 gives 3.
  int factor = (target + source - 1) / source;
  // std::clamp needs its bounds in order, so a maxFactor of 0 is raised to 1.
  return std::clamp(factor, 1, std::max(1, maxFactor));
}

int AxisToRawX(int axis) { return AxisToRaw(axis, JoystickDevice::kMaxRawX); }
int AxisToRawY(int axis) { return AxisToRaw(axis, JoystickDevice::kMaxRawY); }

}  // namespace tw
