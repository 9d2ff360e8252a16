// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/mouse_buttons.h"

namespace tw {

// Holds back a release whose press is still unread: endRead() leaves the button down for that
// reading and marks it due, and the next beginRead() lifts it.
void MouseButtons::press(int bit) {
  mask_ |= bit;
  unread_ |= bit;
  held_ &= ~bit;
  due_ &= ~bit;
}

void MouseButtons::release(int bit, double nowMs) {
  if (unread_ & bit) {
    if (held_ == 0) heldSinceMs_ = nowMs;
    held_ |= bit;
  } else {
    mask_ &= ~bit;
  }
}

void MouseButtons::beginRead(double nowMs) {
  // Once the first held release is over 500 ms old, all held ones drop now.
  if (held_ != 0 && nowMs - heldSinceMs_ > kClickMemoryMs) {
    due_ |= held_;
    unread_ &= ~held_;
    held_ = 0;
  }
  mask_ &= ~due_;
  due_ = 0;
}

void MouseButtons::endRead() {
  unread_ = 0;
  due_ |= held_;
  held_ = 0;
}

void MouseButtons::clear() { *this = MouseButtons(); }

}  // namespace tw
