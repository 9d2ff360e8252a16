// Part of Tarnwick, under the MIT licence (see LICENSE).
// The state of the input devices as the backends feed it and the game's
// input services read it: a keyboard buffer of DOS-style key codes, a mouse
// in screen pixels and a PC joystick in raw device units.
#pragma once

#include <cstdint>
#include <deque>

namespace tw {

enum class InputDevice { Keyboard, Mouse, Joystick };

// Key codes: a plain key is its character; an extended key is a 0 byte
// followed by its scan code (ALT-Q 16, F1 59, Up 72, Ctrl-Left 115, ...).
struct KeyBuffer {
  std::deque<uint8_t> bytes;

  bool empty() const { return bytes.empty(); }
  void pushPlain(uint8_t ch) { bytes.push_back(ch); }
  void pushExtended(uint8_t scan) {
    bytes.push_back(0);
    bytes.push_back(scan);
  }
  // Number of whole keys waiting (an extended key counts once).
  int keyCount() const;
  void clear() { bytes.clear(); }
};

// A mouse driver: position in 640 x 350 screen pixels kept inside the range
// the game set, button mask bit 0 left, bit 1 right.
struct MouseDevice {
  bool present = true;
  int x = 0, y = 0;
  int buttons = 0;
  int minX = 0, maxX = 639, minY = 0, maxY = 349;

  void moveTo(int nx, int ny);
  void setRange(int x1, int x2, int y1, int y2);
};

// The PC joystick: raw position in device units (absent reads 0, 0) and a
// pressed-button mask, bit 0..3 = buttons 1..4.
struct JoystickDevice {
  bool present = false;
  int rawX = 0, rawY = 0;
  int buttons = 0;

  // Raw reading of a centred stick with the default scales 3.0 and 1.6.
  static constexpr int kCentreX = 107;
  static constexpr int kCentreY = 110;
  static constexpr int kMaxRawX = 213;
  static constexpr int kMaxRawY = 219;
};

}  // namespace tw
