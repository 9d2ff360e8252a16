// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/mouse_buttons.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

constexpr int kLeft = 1, kRight = 2;

// One reading by the game: what it sees.
int Read(MouseButtons& b, double nowMs) {
  b.beginRead(nowMs);
  b.endRead();
  return b.mask();
}

TEST(MouseButtons, QuickClickBetweenReadingsIsSeenOnce) {
  MouseButtons b;
  EXPECT_EQ(Read(b, 0), 0);
  b.press(kLeft);
  b.release(kLeft, 3);  // both before the game looked again
  EXPECT_EQ(Read(b, 10), kLeft);
  EXPECT_EQ(Read(b, 20), 0);
  EXPECT_EQ(Read(b, 30), 0);
}

TEST(MouseButtons, ReleaseOfASeenPressIsImmediate) {
  MouseButtons b;
  b.press(kRight);
  EXPECT_EQ(Read(b, 0), kRight);
  EXPECT_EQ(Read(b, 10), kRight);  // held down
  b.release(kRight, 15);
  EXPECT_EQ(b.mask(), 0);
  EXPECT_EQ(Read(b, 20), 0);
}

TEST(MouseButtons, ButtonsAreKeptApart) {
  MouseButtons b;
  b.press(kLeft);
  EXPECT_EQ(Read(b, 0), kLeft);
  b.press(kRight);
  b.release(kRight, 5);  // a quick right click while left is held
  EXPECT_EQ(Read(b, 10), kLeft | kRight);
  EXPECT_EQ(Read(b, 20), kLeft);
  // Pressed again before the held release took effect: one long press.
  b.press(kRight);
  b.release(kRight, 22);
  b.press(kRight);
  EXPECT_EQ(Read(b, 30), kLeft | kRight);
  EXPECT_EQ(Read(b, 40), kLeft | kRight);
}

TEST(MouseButtons, OldClickIsForgottenWhenTheGameWasNotReading) {
  MouseButtons b;
  b.press(kLeft);
  b.release(kLeft, 100);
  EXPECT_EQ(Read(b, 100 + MouseButtons::kClickMemoryMs + 1), 0);
  b.press(kLeft);
  b.clear();
  EXPECT_EQ(Read(b, 2000), 0);
}

}  // namespace
}  // namespace tw
