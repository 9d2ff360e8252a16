// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/sdl_gamepad.h"

#include <optional>

namespace tw {

namespace {

// A trigger counts as pressed past half way and let go below a quarter, so
// a finger resting near the middle does not chatter.
constexpr int kTriggerPress = 16384, kTriggerRelease = 8192;

// The right stick's click and the guide button, among others, have no case here and give nothing,
// so handleButton drops both their presses and their releases.
std::optional<PadButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    default: return std::nullopt;
  }
}

}  // namespace

SdlGamepads::~SdlGamepads() {
  for (Slot& slot : slots_)
    if (slot.controller) SDL_GameControllerClose(slot.controller);
}

// An empty slot holds instance -1, which is also SDL's answer for an invalid device, so the
// controller check keeps such an id from matching a free slot.
int SdlGamepads::slotOf(SDL_JoystickID instance) const {
  for (int i = 0; i < kPadCount; ++i)
    if (slots_[i].controller && slots_[i].instance == instance) return i;
  return -1;
}

void SdlGamepads::handleAdded(int deviceIndex) {
  // A controller already open announces itself again at start.
  if (slotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;
  // With every slot taken the loop runs out and the controller stays unopened.
  for (int i = 0; i < kPadCount; ++i) {
    Slot& slot = slots_[i];
    if (slot.controller) continue;
    slot = Slot{};
    slot.controller = SDL_GameControllerOpen(deviceIndex);
    // A failed open leaves the slot empty and free for the next controller, and Gamepads hears
    // nothing of it.
    if (!slot.controller) return;
    // Later events name the controller by instance id, while the device index may change as
    // devices come and go, so the id is what the slot keeps.
    slot.instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(slot.controller));
    pads_.connect(i, true);
    return;
  }
}

void SdlGamepads::handleRemoved(SDL_JoystickID instance) {
  const int i = slotOf(instance);
  if (i < 0) return;
  SDL_GameControllerClose(slots_[i].controller);
  // The stick position and the trigger flags go with the handle, so the next controller here
  // starts from rest. The other slot isn't moved up: pad 2 stays pad 2 when pad 1 leaves.
  slots_[i] = Slot{};
  pads_.connect(i, false);
}

void SdlGamepads::handleButton(const SDL_ControllerButtonEvent& e, bool down, uint64_t now) {
  const int i = slotOf(e.which);
  const std::optional<PadButton> button = ButtonOf(e.button);
  if (i < 0 || !button) return;
  if (down)
    pads_.press(i, *button, now);
  else
    pads_.release(i, *button, now);
}

// `held` is the slot's own flag, so it lasts between events and each crossing is sent once. Values
// of 0, 17000, 12000, 8192 and 8191 give nothing, a press, nothing, nothing and a release.
void SdlGamepads::trigger(int pad, bool& held, PadButton button, int value, uint64_t now) {
  if (!held && value >= kTriggerPress) {
    held = true;
    pads_.press(pad, button, now);
  } else if (held && value < kTriggerRelease) {
    held = false;
    pads_.release(pad, button, now);
  }
}

void SdlGamepads::handleAxis(const SDL_ControllerAxisEvent& e, uint64_t now) {
  const int i = slotOf(e.which);
  if (i < 0) return;
  Slot& slot = slots_[i];
  switch (e.axis) {
    // An event carries one axis only, so the slot remembers the other and setStick gets both. From
    // rest, X 20000 and then Y -5000 send (20000, 0) and (20000, -5000).
    case SDL_CONTROLLER_AXIS_LEFTX:
      slot.stickX = e.value;
      pads_.setStick(i, slot.stickX, slot.stickY, now);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      slot.stickY = e.value;
      pads_.setStick(i, slot.stickX, slot.stickY, now);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      trigger(i, slot.leftTrigger, PadButton::LeftTrigger, e.value, now);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      trigger(i, slot.rightTrigger, PadButton::RightTrigger, e.value, now);
      break;
    default: break;
  }
}

}  // namespace tw
