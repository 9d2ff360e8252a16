// Part of Tarnwick, under the MIT licence (see LICENSE).
// The partner's joystick with SDL: the first plain joystick (first two
// axes, buttons 0..3) that is plugged in, opened and closed as devices come
// and go. Game controllers are gamepads (sdl_gamepad.h), which play the
// joystick through the platform's Gamepads.
#pragma once

#include <SDL.h>

#include "platform/devices.h"

namespace tw {

class SdlJoystick {
 public:
  SdlJoystick() = default;
  ~SdlJoystick() { close(); }

  SdlJoystick(const SdlJoystick&) = delete;
  SdlJoystick& operator=(const SdlJoystick&) = delete;

  // A device was plugged in (device index): open it if none is open.
  void handleAdded(int deviceIndex);
  // A device went away (instance id): close it if it is ours and take
  // another one that is still plugged in.
  void handleRemoved(SDL_JoystickID instance);

  // Copy the open device's position and buttons into `device` (absent when
  // none is open).
  void read(JoystickDevice& device) const;
  bool isOpen() const { return joystick_ != nullptr; }

 private:
  bool open(int deviceIndex);
  void close();

  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID instance_ = -1;
};

}  // namespace tw
