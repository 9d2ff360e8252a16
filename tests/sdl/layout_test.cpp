// Part of Tarnwick, under the MIT licence (see LICENSE).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_layout.h"

namespace tw {
namespace {

void ExpectRect(const ViewRect& r, int x, int y, int w, int h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.w, w);
  EXPECT_EQ(r.h, h);
}

TEST(SdlLayout, PageIsLetterboxedAtFourToThree) {
  ExpectRect(LetterboxRect(640, 480, false), 0, 0, 640, 480);
  ExpectRect(LetterboxRect(1920, 1080, false), 240, 0, 1440, 1080);  // bars left and right
  ExpectRect(LetterboxRect(1280, 1280, false), 0, 160, 1280, 960);   // bars top and bottom
  ExpectRect(LetterboxRect(1001, 700, false), 34, 0, 933, 700);      // rounded, centred
}

TEST(SdlLayout, SquarePixelsKeepTheFramebufferShape) {
  ExpectRect(LetterboxRect(1280, 700, true), 0, 0, 1280, 700);
  ExpectRect(LetterboxRect(1280, 960, true), 0, 130, 1280, 700);
  ExpectRect(LetterboxRect(1920, 700, true), 320, 0, 1280, 700);
}

TEST(SdlLayout, IntegerScalingTakesTheLargestWholeScaleThatFits) {
  // 4:3: k * 350 rows, the width nearest to 4:3 of that height.
  ExpectRect(IntegerScaledRect(1920, 1080, false), 260, 15, 1400, 1050);  // k = 3, exact
  ExpectRect(IntegerScaledRect(1280, 960, false), 173, 130, 933, 700);    // k = 2, 933.3
  ExpectRect(IntegerScaledRect(1600, 1200, false), 100, 75, 1400, 1050);
  ExpectRect(IntegerScaledRect(2000, 1440, false), 66, 20, 1867, 1400);  // k = 4, 1866.7
  ExpectRect(IntegerScaledRect(1000, 1200, false), 33, 250, 933, 700);   // the width limits k
  // Square pixels: exact multiples of 640 x 350 in both directions.
  ExpectRect(IntegerScaledRect(1920, 1080, true), 0, 15, 1920, 1050);
  ExpectRect(IntegerScaledRect(1500, 1200, true), 110, 250, 1280, 700);
  // Too small for whole pixels (at 4:3 that takes k = 2, at 933 x 700): the
  // smooth fill at the shape, as without integer scaling.
  ExpectRect(IntegerScaledRect(1280, 699, false), 174, 0, 932, 699);
  ExpectRect(IntegerScaledRect(932, 960, false), 0, 130, 932, 699);
  ExpectRect(IntegerScaledRect(640, 480, false), 0, 0, 640, 480);
  ExpectRect(IntegerScaledRect(600, 349, true), 0, 10, 600, 328);
  EXPECT_FALSE(IntegerScaledRect(1280, 699, false).wholePixels);
  EXPECT_FALSE(IntegerScaledRect(600, 349, true).wholePixels);
  EXPECT_TRUE(IntegerScaledRect(933, 700, false).wholePixels);
  EXPECT_TRUE(IntegerScaledRect(640, 350, true).wholePixels);
  EXPECT_FALSE(LetterboxRect(1280, 960, false).wholePixels);
}

// How many output pixels each page pixel covers along one direction when
// the page is drawn nearest-neighbour into `rect`: the output pixel's centre
// picks the page pixel, as OutputToScreen maps it.
std::vector<int> CoverageRuns(const ViewRect& rect, bool alongX) {
  int length = alongX ? rect.w : rect.h;
  std::vector<int> runs(alongX ? 640 : 350, 0);
  int last = -1;
  for (int i = 0; i < length; ++i) {
    double px = rect.x + (alongX ? i + 0.5 : 0.5), py = rect.y + (alongX ? 0.5 : i + 0.5);
    ScreenPoint p = OutputToScreen(rect, px, py);
    int n = alongX ? p.x : p.y;
    EXPECT_TRUE(n == last || n == last + 1) << "page pixels out of order at " << i;
    last = n;
    ++runs[n];
  }
  return runs;
}

TEST(SdlLayout, IntegerScalingShowsEveryPagePixelAsAWholeBlock) {
  for (bool square : {false, true}) {
    for (int outH = 350; outH <= 2200; outH += 37) {
      for (int outW = 470; outW <= 4000; outW += 113) {
        ViewRect r = IntegerScaledRect(outW, outH, square);
        SCOPED_TRACE(testing::Message() << outW << " x " << outH << (square ? " square" : " 4:3"));
        int smallest = square ? 1 : 2;  // the first k with a window column for every column
        if (!r.wholePixels) {
          // The letterbox fill only where not even the smallest k fits.
          EXPECT_TRUE(outH < smallest * 350 || outW < IntegerScaledWidth(smallest, square));
          continue;
        }
        int k = r.h / 350;
        ASSERT_GE(k, smallest);
        ASSERT_EQ(r.h, k * 350);
        // The largest k: the next one is too tall or too wide.
        EXPECT_TRUE((k + 1) * 350 > outH || IntegerScaledWidth(k + 1, square) > outW);
        // Centred inside the output.
        EXPECT_EQ(r.x, (outW - r.w) / 2);
        EXPECT_EQ(r.y, (outH - r.h) / 2);
        EXPECT_LE(r.w, outW);
        if (square)
          EXPECT_EQ(r.w, k * 640);
        else
          EXPECT_LE(std::abs(3 * r.w - 4 * r.h), 1) << "width " << r.w;  // nearest to 4:3
        for (int rows : CoverageRuns(r, false)) EXPECT_EQ(rows, k);
        // Columns: k each with square pixels; at 4:3 the floor or the
        // ceiling of w / 640.
        int narrow = r.w / 640, wide = (r.w + 639) / 640;
        for (int columns : CoverageRuns(r, true)) {
          if (square)
            EXPECT_EQ(columns, k);
          else
            EXPECT_TRUE(columns == narrow || columns == wide) << columns << " of " << r.w;
        }
        if (HasFailure()) return;
      }
    }
  }
}

TEST(SdlLayout, WindowSizeFollowsScale) {
  WindowSize a = WindowSizeForScale(2, false);
  EXPECT_EQ(a.w, 1280);
  EXPECT_EQ(a.h, 960);
  WindowSize b = WindowSizeForScale(3, true);
  EXPECT_EQ(b.w, 1920);
  EXPECT_EQ(b.h, 1050);
  EXPECT_EQ(WindowSizeForScale(0, false).w, 640);
}

TEST(SdlLayout, OutputPointsMapToScreenPixels) {
  ViewRect r = LetterboxRect(1920, 1080, false);  // 1440 x 1080 at x 240
  struct Case {
    double px, py;
    int x, y;
  };
  const Case cases[] = {
      {240.5, 0.5, 0, 0},                             // top-left pixel
      {1679.5, 1079.5, 639, 349},                     // bottom-right pixel
      {960, 540, 320, 175},                           // centre
      {242.2, 3.2, 0, 1},                             // a page pixel is 2.25 x 3.09 output pixels
      {244.6, 6.0, 2, 1},         {10, 500, 0, 162},  // left bar clamps to column 0
      {1900, 1200, 639, 349},                         // off the far corner
  };
  for (const Case& c : cases) {
    ScreenPoint p = OutputToScreen(r, c.px, c.py);
    EXPECT_EQ(p.x, c.x) << c.px << "," << c.py;
    EXPECT_EQ(p.y, c.y) << c.px << "," << c.py;
  }
}

TEST(SdlLayout, PrescaleReachesTheTargetWithinLimits) {
  EXPECT_EQ(PrescaleFactor(640, 640, 8), 1);  // exact: no enlargement needed
  EXPECT_EQ(PrescaleFactor(480, 350, 8), 2);  // 4:3 at scale 1: enlarge, then shrink a little
  EXPECT_EQ(PrescaleFactor(1080, 350, 8), 4);
  EXPECT_EQ(PrescaleFactor(300, 640, 8), 1);   // smaller than the page
  EXPECT_EQ(PrescaleFactor(8000, 350, 6), 6);  // the renderer's texture limit
}

TEST(SdlLayout, StickAxesGiveTheRawJoystickRange) {
  EXPECT_EQ(AxisToRawX(-32768), 1);
  EXPECT_EQ(AxisToRawX(0), 107);
  EXPECT_EQ(AxisToRawX(32767), 213);
  EXPECT_EQ(AxisToRawY(-32768), 1);
  EXPECT_EQ(AxisToRawY(0), 110);
  EXPECT_EQ(AxisToRawY(32767), 219);
  // Monotonic over the whole travel.
  int last = 0;
  for (int a = -32768; a <= 32767; a += 97) {
    int raw = AxisToRawY(a);
    EXPECT_GE(raw, last);
    last = raw;
  }
}

}  // namespace
}  // namespace tw
