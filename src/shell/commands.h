// The command tables of the main loop: plain keys, extended keys, the mouse
// rectangles and the joystick rectangles, each dispatching to the handler of
// its command.
#pragma once

#include <cstdint>

#include "shell/game.h"
#include "ui/input.h"

namespace tw {

constexpr int kMouseCommandCount = 26;
constexpr int kJoystickCommandCount = 7;
extern const HitRect kMouseTable[kMouseCommandCount];
extern const HitRect kJoystickTable[kJoystickCommandCount];

void DispatchPlainKey(Game& g, uint8_t key);
void DispatchExtendedKey(Game& g, uint8_t scanCode);
// n is the hit-test result: 0 for no rectangle (a cast).
void DispatchMouseCommand(Game& g, int n);
void DispatchJoystickCommand(Game& g, int n);

// The pointer keys' move of the keyboard player's pointer by 8 pixels.
void MoveKeyboardPointer(Game& g, int dx, int dy);

}  // namespace tw
