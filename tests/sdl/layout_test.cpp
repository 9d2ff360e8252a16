#include <gtest/gtest.h>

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
  // 4:3: scale n is n*640 x n*480, so every page column is n pixels wide.
  ExpectRect(IntegerScaledRect(1920, 1080, false), 320, 60, 1280, 960);
  ExpectRect(IntegerScaledRect(1279, 1000, false), 319, 260, 640, 480);  // one short of 2
  ExpectRect(IntegerScaledRect(2000, 1440, false), 40, 0, 1920, 1440);
  // Square pixels: exact multiples of 640 x 350 in both directions.
  ExpectRect(IntegerScaledRect(1920, 1080, true), 0, 15, 1920, 1050);
  ExpectRect(IntegerScaledRect(1500, 1200, true), 110, 250, 1280, 700);
  // Smaller than scale 1: fill at the shape as without integer scaling.
  ExpectRect(IntegerScaledRect(500, 400, false), 0, 12, 500, 375);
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
