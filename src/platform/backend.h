// Part of Tarnwick, under the MIT licence (see LICENSE).
// What a backend gives the platform layer: time, waiting, feeding the input
// devices, showing the visible page and error messages. The SDL backend does
// this with a window, real time and an audio device; the headless backend
// with virtual time and an input script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/datetime.h"
#include "platform/devices.h"

namespace tw {

class Platform;

// Thrown by the headless backend when the game waits for input and the
// script has nothing more to give: the run is over.
struct RunFinished {};

class Backend {
 public:
  virtual ~Backend() = default;

  // Called once by Platform before anything else.
  virtual void attach(Platform& platform) = 0;

  // The game is about to read this device: deliver whatever input is due.
  virtual void pump(InputDevice device) = 0;
  // The game found no input and waits: return when input arrives or after
  // timeoutMs, having delivered what arrived. Returns the milliseconds that
  // passed (at least 1 headless).
  virtual int idle(int timeoutMs) = 0;
  // Let ms milliseconds pass, keeping the window alive and the page shown.
  virtual void delay(int ms) = 0;
  // Milliseconds since the program started.
  virtual uint64_t nowMs() = 0;
  virtual DateTime dateTime() = 0;
  // Show the visible page now if it changed since it was last shown.
  virtual void present() = 0;
  // Tell the user about a fatal error (the text has already gone to stdout).
  virtual void showFatal(std::string_view text) = 0;
  // The program is leaving graphics for good (its last words go to the
  // console): close the window. Nothing to do headless.
  virtual void leaveGraphics() {}
};

}  // namespace tw
