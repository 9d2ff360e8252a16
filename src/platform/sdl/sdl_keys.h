// Part of Tarnwick, under the MIT licence (see LICENSE).
// Translation of SDL keyboard events into the DOS-style key codes of the
// keyboard buffer. Pure functions of the event's data, so they can be tested
// without a window.
//
// Printable characters come from text input, so that names type correctly on
// any keyboard layout; the extended keys (cursor block, function keys, ALT
// with a letter) come from scancodes, so they sit where a PC keyboard has
// them whatever the layout.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>
#include <vector>

namespace tw {

struct KeyDownResult {
  // The key's bytes for the keyboard buffer (empty when the key gives none
  // from its scancode, e.g. a letter, which comes as text).
  std::vector<uint8_t> bytes;
  // The text event that may follow this key must be dropped: the key
  // already gave its code (ALT-Q must not also type 'q').
  bool swallowText = false;
  // A keypad key: when it brings a text event (NumLock on: a digit or the
  // decimal point), that text is the key and these bytes are not. Whether
  // text follows tells the NumLock state more reliably than the modifier
  // flags, which can miss a NumLock change made while another window had
  // the keyboard.
  bool textReplaces = false;
};

// A key going down (or repeating) with the modifier state at that moment.
// Keypad keys give their cursor code with textReplaces set, whatever the
// NumLock flag says.
KeyDownResult TranslateKeyDown(SDL_Scancode scancode, uint16_t mods);

// A text input event (UTF-8): each printable ASCII character (32..126) as a
// plain key, and each letter of the game's character set beyond ASCII (é, Ñ)
// as its code-page byte. Anything else is dropped, a letter the set lacks
// (Ø) as well: a window cannot refuse a key the way a script line is refused,
// and a wrong letter in its place would be worse than none.
std::vector<uint8_t> TranslateText(const char* utf8);

}  // namespace tw
