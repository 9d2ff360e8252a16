// Part of Tarnwick, under the MIT licence (see LICENSE).
// Game controllers with SDL: up to two, each in a slot (pad 1 and pad 2) it
// keeps while plugged in; a controller plugged in takes the first free slot.
// Their buttons, triggers and left stick go to the platform's Gamepads,
// which plays them as the game's devices. Plain joysticks that are no game
// controllers stay with SdlJoystick.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/gamepad.h"

namespace tw {

class SdlGamepads {
 public:
  explicit SdlGamepads(Gamepads& pads) : pads_(pads) {}
  ~SdlGamepads();

  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // SDL_CONTROLLERDEVICEADDED (device index) / REMOVED (instance id).
  void handleAdded(int deviceIndex);
  void handleRemoved(SDL_JoystickID instance);
  // SDL_CONTROLLERBUTTONDOWN / UP and SDL_CONTROLLERAXISMOTION.
  void handleButton(const SDL_ControllerButtonEvent& e, bool down, uint64_t now);
  void handleAxis(const SDL_ControllerAxisEvent& e, uint64_t now);

 private:
  struct Slot {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    int stickX = 0, stickY = 0;
    bool leftTrigger = false, rightTrigger = false;
  };
  int slotOf(SDL_JoystickID instance) const;
  void trigger(int pad, bool& held, PadButton button, int value, uint64_t now);

  Gamepads& pads_;
  std::array<Slot, kPadCount> slots_{};
};

}  // namespace tw
