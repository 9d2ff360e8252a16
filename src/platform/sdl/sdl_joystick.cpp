// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/sdl_joystick.h"

#include "platform/sdl/sdl_layout.h"

namespace tw {

void SdlJoystick::handleAdded(int deviceIndex) {
  if (joystick_ == nullptr) open(deviceIndex);
}

void SdlJoystick::handleRemoved(SDL_JoystickID instance) {
  if (joystick_ == nullptr || instance != instance_) return;
  close();
  // Device indexes may have shifted, so the search starts again from 0. It stops at the first
  // device that open accepts, and with none the joystick stays absent.
  for (int i = 0; i < SDL_NumJoysticks() && joystick_ == nullptr; ++i) open(i);
}

bool SdlJoystick::open(int deviceIndex) {
  // Asked before opening, so a game controller is never held here as well as by SdlGamepads.
  if (SDL_IsGameController(deviceIndex)) return false;  // a gamepad
  joystick_ = SDL_JoystickOpen(deviceIndex);
  // Without two axes there is no position to give.
  if (joystick_ && SDL_JoystickNumAxes(joystick_) < 2) {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
  }
  // A failed open leaves the same state as close: no handle and instance -1.
  instance_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
  return joystick_ != nullptr;
}

void SdlJoystick::close() {
  if (joystick_) SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  instance_ = -1;
}

void SdlJoystick::read(JoystickDevice& device) const {
  device.present = joystick_ != nullptr;
  if (!device.present) {
    device.rawX = device.rawY = device.buttons = 0;
    return;
  }
  int x = SDL_JoystickGetAxis(joystick_, 0), y = SDL_JoystickGetAxis(joystick_, 1), buttons = 0;
  int count = SDL_JoystickNumButtons(joystick_);
  // Button n becomes bit n, so buttons 0 and 2 held give 1 + 4 = 5. On a stick with two buttons,
  // bits 2 and 3 stay 0.
  for (int bit = 0; bit < 4 && bit < count; ++bit)
    if (SDL_JoystickGetButton(joystick_, bit)) buttons |= 1 << bit;
  device.rawX = AxisToRawX(x);
  device.rawY = AxisToRawY(y);
  device.buttons = buttons;
}

}  // namespace tw
