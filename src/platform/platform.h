// Part of Tarnwick, under the MIT licence (see LICENSE).
// The platform services the game uses: the framebuffer and graphics kernel,
// keyboard, mouse and joystick, speaker and tick, time, printer and files.
// The game reaches the machine only through this class; a Backend underneath
// gives it a window or a headless run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/datetime.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/framebuffer.h"
#include "platform/gamepad.h"
#include "platform/graphics.h"
#include "platform/printer.h"
#include "platform/speaker.h"

namespace tw {

struct MouseReading {
  int buttons = 0;
  int x = 0, y = 0;
};

struct JoystickReading {
  int x = 0, y = 0;
};

class Platform {
 public:
  explicit Platform(Backend& backend);

  Framebuffer fb;
  Graphics gfx{fb};
  Speaker speaker;
  Printer printer;
  GameFiles files;

  // Device state, fed by the backend.
  KeyBuffer keys;
  MouseDevice mouse;
  JoystickDevice joystick;
  // Up to two gamepads, which play through the devices above.
  Gamepads gamepads{keys, mouse, joystick};

  Backend& backend() { return backend_; }

  // Keyboard: is a key waiting; read one byte (waiting for it); drop all
  // waiting keys.
  bool keyPressed();
  uint8_t readKey();
  void flushKeys();

  // Mouse driver functions: reset (true when a mouse is present), read,
  // set position, set range.
  bool mouseReset();
  MouseReading mouseRead();
  void mouseSetPosition(int x, int y);
  void mouseSetRange(int x1, int x2, int y1, int y2);

  // Joystick service: raw position (0, 0 when absent) and the pressed-button
  // mask (bit 0..3 = buttons 1..4).
  JoystickReading joystickPosition();
  int joystickButtons();

  // Where the game is and who plays with what, for the gamepads.
  void setPadContext(const PadContext& context) { gamepads.setContext(context); }

  // Time. now() is milliseconds since start; idle() waits for input up to
  // timeoutMs and returns the milliseconds that passed.
  uint64_t now() { return backend_.nowMs(); }
  void delay(int ms) { backend_.delay(ms); }
  int idle(int timeoutMs) { return backend_.idle(timeoutMs); }
  DateTime dateTime() { return backend_.dateTime(); }
  void present() { backend_.present(); }

  // A seed for the random generator: derived from --seed when given (the
  // k-th call gives a different value for each k), otherwise from the clock.
  uint64_t nextSeed();
  void setFixedSeed(uint64_t seed) {
    fixedSeed_ = seed;
    hasFixedSeed_ = true;
  }

  // The window was asked to close; the game answers with its quit question.
  bool closeRequested() const { return closeRequested_; }
  void requestClose() { closeRequested_ = true; }
  void clearCloseRequest() { closeRequested_ = false; }

  // Leave with a fatal message: printed to standard output and shown by the
  // backend where it can.
  void reportFatal(std::string_view text);
  // Close graphics before the program's last words; then write them to the
  // console (standard output) with consoleWrite.
  void leaveGraphics() { backend_.leaveGraphics(); }
  void consoleWrite(std::string_view text);

  // What the headless "state FILE" script command writes; set by main.
  std::function<std::string()> stateDump;

 private:
  void pump(InputDevice device);

  Backend& backend_;
  bool closeRequested_ = false;
  bool hasFixedSeed_ = false;
  uint64_t fixedSeed_ = 0;
  uint64_t seedCount_ = 0;
};

}  // namespace tw
