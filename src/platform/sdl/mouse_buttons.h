// Part of Tarnwick, under the MIT licence (see LICENSE).
// The mouse button mask as the game sees it. The game polls the mouse, so a
// click whose press and release both arrive between two of its readings (a
// touchpad tap, a quick click during a long screen) would never be seen.
// Such a release is held back until the game has read the press once; a
// click the game was not reading the mouse for is let go after a while.
#pragma once

namespace tw {

class MouseButtons {
 public:
  static constexpr double kClickMemoryMs = 500;

  // Button bits: 1 left, 2 right.
  void press(int bit);
  void release(int bit, double nowMs);
  // Around one reading by the game: beginRead before the events that
  // arrived are handled, endRead when the mask is about to be read.
  void beginRead(double nowMs);
  void endRead();
  // All buttons up (the window lost the mouse).
  void clear();

  int mask() const { return mask_; }

 private:
  int mask_ = 0;
  int unread_ = 0;  // pressed since the last reading
  int held_ = 0;    // released before their press was read
  int due_ = 0;     // held releases that the last reading has shown
  double heldSinceMs_ = 0;
};

}  // namespace tw
