// Part of Tarnwick, under the MIT licence (see LICENSE).
// Geometry of the window: where the 640 x 350 page goes in a window of any
// size, how window coordinates map back to screen pixels, the integer
// pre-scale that keeps pixels sharp, and the joystick's axis scaling. Plain
// arithmetic, kept apart from SDL so it can be tested.
#pragma once

namespace tw {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  // Drawn nearest-neighbour, every page pixel a block of whole output
  // pixels (integer scaling), instead of smoothed to the rectangle.
  bool wholePixels = false;
};

// The largest rectangle of the page's display shape centred in an output of
// outW x outH pixels (black bars fill the rest). The page is shown at 4:3,
// as a monitor of the time stretched 640 x 350 pixels, or with square pixels
// at 640:350.
ViewRect LetterboxRect(int outW, int outH, bool squarePixels);

// Window size for a scale of n: n * 640 pixels wide, in the display shape.
struct WindowSize {
  int w, h;
};
WindowSize WindowSizeForScale(int n, bool squarePixels);

// The page at a whole multiple k of its 350 rows, k the largest that fits
// the output, centred with black bars, drawn with whole pixels. With square
// pixels the width is k * 640, so every page pixel is k x k output pixels.
// At 4:3 the width is the whole number nearest to 4:3 of the height
// (IntegerScaledWidth): every page row is exactly k output rows, and every
// page column the floor or the ceiling of width / 640 output columns, which
// takes k >= 2 (at k = 1 the width, 467, is narrower than the page's 640
// columns). An output too small for that gets the letterbox fill.
ViewRect IntegerScaledRect(int outW, int outH, bool squarePixels);

// The width of the integer-scaled page k * 350 rows high.
int IntegerScaledWidth(int k, bool squarePixels);

// The screen pixel (0..639, 0..349) under output pixel (px, py), clamped to
// the page when the point is on a black bar.
struct ScreenPoint {
  int x, y;
};
ScreenPoint OutputToScreen(const ViewRect& rect, double px, double py);

// Integer factor by which to enlarge `source` pixels with nearest-neighbour
// sampling before the smooth scale to `target` pixels: the smallest factor
// that reaches the target, so the smooth step only ever shrinks a little and
// every edge stays within one output pixel. At least 1, at most maxFactor.
int PrescaleFactor(int target, int source, int maxFactor);

// A stick axis (-32768..32767) as the raw reading of the PC joystick: x
// 1..213 and y 1..219 with the centre at about 107 and 110.
int AxisToRawX(int axis);
int AxisToRawY(int axis);

}  // namespace tw
