// Part of Tarnwick, under the MIT licence (see LICENSE).
// The command tables of the main loop: plain keys, extended keys, the mouse
// rectangles and the joystick rectangles, each dispatching to the handler of
// its command.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/game.h"
#include "ui/input.h"

namespace tw {

// One entry of a pointer table: the rectangle that is clicked, the command's
// name and its handler. Entry 0 of each table has no rectangle: it is what a
// press anywhere else does (a cast).
struct PointerCommand {
  HitRect rect;
  std::string_view name;
  void (*run)(Game& g);
};

constexpr int kMouseCommandCount = 26;
constexpr int kJoystickCommandCount = 7;

// Indexed by the hit-test result: 0 for a miss, 1..count for the rectangles.
extern const std::array<PointerCommand, kMouseCommandCount + 1> kMouseCommands;
extern const std::array<PointerCommand, kJoystickCommandCount + 1> kJoystickCommands;

// The tables' rectangles alone, in order, for HitTest.
extern const HitRect* const kMouseTable;
extern const HitRect* const kJoystickTable;

// The command a left click or a joystick press at (x, y) gives.
const PointerCommand& MouseCommandAt(int x, int y);
const PointerCommand& JoystickCommandAt(int x, int y);

void DispatchPlainKey(Game& g, uint8_t key);
void DispatchExtendedKey(Game& g, uint8_t scanCode);
// n is the hit-test result: 0 for no rectangle (a cast).
void DispatchMouseCommand(Game& g, int n);
void DispatchJoystickCommand(Game& g, int n);

// Every pointer command runs through one function. A test may put its own in
// place to see which command a press reached; an empty one restores the
// handlers. Returns the one it replaced.
using PointerCommandRunner = std::function<void(Game& g, const PointerCommand& command)>;
PointerCommandRunner ReplacePointerCommandRunner(PointerCommandRunner runner);

// The pointer keys' move of the keyboard player's pointer by 8 pixels.
void MoveKeyboardPointer(Game& g, int dx, int dy);

}  // namespace tw
