// Part of Tarnwick, under the MIT licence (see LICENSE).
// Input scripts for headless runs: one command a line, parsed into a list of
// events that the headless backend delivers to the game's input devices.
//
//   key K                   one key: a character as typed or a key name
//   type TEXT               every character after "type " as a plain key
//   mouse X Y               move the mouse to screen pixel (X, Y)
//   click X Y [left|right]  move there and press, then release
//   hold left|right         press a mouse button and keep it down
//   release left|right      let a mouse button go
//   joy X Y                 joystick raw position
//   joypress N              press, then release joystick button N (1..4)
//   pad N press BUTTON      press a button of gamepad N (1 or 2) and keep it down
//   pad N release BUTTON    let it go (a b x y back start leftshoulder
//                           rightshoulder lefttrigger righttrigger dpup
//                           dpdown dpleft dpright leftstick)
//   pad N stick X Y         gamepad N's left stick at (X, Y), -32768..32767
//   wait MS                 MS milliseconds of virtual time without input
//   screenshot FILE         write the visible page as a PNG now
//   state FILE              write the game state as JSON now
//   close                   ask the window to close, as its close button does
//
// Blank lines and lines starting with '#' are ignored. Scripts are UTF-8: a
// typed letter beyond ASCII (key é, type Zoë) arrives as its byte in the
// game's character set, code page 437; a character that set lacks is refused.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tw {

// The longest wait a script line may ask for (an hour of game time) and the
// longest text one type line may give.
constexpr int kMaxWaitMs = 60 * 60 * 1000;
constexpr size_t kMaxTypedText = 4096;

enum class ScriptEventKind {
  Key,         // bytes: the key's DOS-style code (1 or 2 bytes)
  Mouse,       // optional move to (x, y), then buttons |= press, &= ~release
  Joystick,    // optional move to raw (x, y), then buttons |= press, &= ~release
  Pad,         // gamepad `pad`: press or release padButton, or the stick to (x, y)
  Wait,        // ms
  Screenshot,  // file
  State,       // file
  Close,       // the window's close button
};

struct ScriptEvent {
  ScriptEventKind kind = ScriptEventKind::Key;
  int line = 0;  // the script line it came from
  std::vector<uint8_t> bytes;
  bool move = false;
  int x = 0, y = 0;
  int press = 0, release = 0;  // button masks
  int ms = 0;
  std::string file;
  int pad = 0;  // 0 or 1 (the script's pad 1 or 2)
  enum class PadAction { Press, Release, Stick } padAction = PadAction::Press;
  int padButton = 0;  // a PadButton
};

struct Script {
  std::vector<ScriptEvent> events;
  // The joystick is only plugged in for scripts that use it.
  bool usesJoystick = false;
  // Likewise each gamepad.
  std::array<bool, 2> usesPad{};
};

struct ScriptError {
  int line = 0;
  std::string reason;
};

// Parse a whole script; a failure names the first bad line's number
// (1-based) and what is wrong with it.
Result<Script, ScriptError> ParseScript(std::string_view text);

// Read and parse a script file; a failure's reason is the message to
// print: "script line N: reason", or why the file could not be read.
Result<Script> LoadScript(const std::string& path);

}  // namespace tw
