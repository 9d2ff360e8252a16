// Part of Tarnwick, under the MIT licence (see LICENSE).
// Game controllers through SDL's own events: virtual controllers plugged in
// and out while the pads play, their buttons, triggers and stick reaching
// the platform's Gamepads.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_gamepad.h"

namespace tw {
namespace {

class SdlGamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    pads.setContext({true, false, PadScreen::Lake});
    mouse.moveTo(300, 200);
  }
  void TearDown() override {
    for (int index : plugged) SDL_JoystickDetachVirtual(index);
    sdl.reset();
    SDL_Quit();
  }

  // A virtual game controller with every button and axis; its device index.
  int plug() {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    plugged.push_back(index);
    pump();
    return index;
  }
  void unplug(int index) {
    SDL_JoystickDetachVirtual(index);
    std::erase(plugged, index);
    pump();
  }
  // What a controller does, as SDL reports it.
  SDL_Joystick* stickOf(int index) {
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  }
  void button(int index, SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(stickOf(index), b, down ? 1 : 0);
    pump();
  }
  void axis(int index, SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(stickOf(index), a, static_cast<Sint16>(value));
    pump();
  }
  // A virtual trigger's raw axis runs over the whole range; a controller
  // reports it as 0..32767.
  void trigger(int index, SDL_GameControllerAxis a, int value) {
    axis(index, a, 2 * value - 32768);
  }
  // The events, handled as the backend handles them.
  void pump() {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: sdl->handleAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: sdl->handleRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN: sdl->handleButton(e.cbutton, true, ++now); break;
        case SDL_CONTROLLERBUTTONUP: sdl->handleButton(e.cbutton, false, ++now); break;
        case SDL_CONTROLLERAXISMOTION: sdl->handleAxis(e.caxis, ++now); break;
        default: break;
      }
    }
  }

  KeyBuffer keys;
  MouseDevice mouse;
  JoystickDevice joystick;
  Gamepads pads{keys, mouse, joystick};
  std::unique_ptr<SdlGamepads> sdl = std::make_unique<SdlGamepads>(pads);
  std::vector<int> plugged;
  uint64_t now = 0;
};

TEST_F(SdlGamepadTest, ControllersPluggedInAndOutPlayInTheirSlots) {
  const int first = plug();
  ASSERT_TRUE(pads.connected(0));
  EXPECT_TRUE(joystick.present);
  button(first, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(mouse.buttons, 1);
  button(first, SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(mouse.buttons, 0);
  button(first, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  EXPECT_EQ(keys.bytes.back(), 'w');

  // A second controller takes the second slot; the first going leaves it
  // there, and the next one plugged in takes the free first slot.
  const int second = plug();
  EXPECT_TRUE(pads.connected(1));
  unplug(first);
  EXPECT_FALSE(pads.connected(0));
  EXPECT_TRUE(pads.connected(1));
  EXPECT_TRUE(joystick.present);
  plug();
  EXPECT_TRUE(pads.connected(0));
  (void)second;
}

TEST_F(SdlGamepadTest, TriggersPressPastHalfWayAndTheStickMoves) {
  const int pad = plug();
  trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
  keys.clear();
  trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 10000);
  EXPECT_TRUE(keys.empty());
  trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
  EXPECT_EQ(keys.bytes, (std::deque<uint8_t>{0, 115}));  // Ctrl-Left
  trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 12000);  // not yet let go
  trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
  EXPECT_EQ(keys.keyCount(), 1);
  trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);  // let go, and again
  trigger(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
  EXPECT_EQ(keys.keyCount(), 2);

  axis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pads.update(now + 500);
  EXPECT_GT(mouse.x, 350);
  EXPECT_EQ(mouse.y, 200);
}

}  // namespace
}  // namespace tw
