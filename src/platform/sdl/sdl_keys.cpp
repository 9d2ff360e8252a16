// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/sdl_keys.h"

#include <string_view>

#include "platform/codepage437.h"
#include "platform/keycodes.h"

namespace tw {

namespace {

bool HasAlt(uint16_t mods) { return (mods & KMOD_ALT) != 0; }
bool HasCtrl(uint16_t mods) { return (mods & KMOD_CTRL) != 0; }
bool HasShift(uint16_t mods) { return (mods & KMOD_SHIFT) != 0; }

KeyDownResult Extended(uint8_t scanCode) { return {{0, scanCode}, true}; }
KeyDownResult Plain(uint8_t ch) { return {{ch}, true}; }

// F1..F10: the BIOS gives ALT the first say, then CTRL, then SHIFT.
KeyDownResult FunctionKey(int number, uint16_t mods) {
  uint8_t first = scan::kF1;
  if (HasAlt(mods))
    first = scan::kAltF1;
  else if (HasCtrl(mods))
    first = scan::kCtrlF1;
  else if (HasShift(mods))
    first = scan::kShiftF1;
  return Extended(static_cast<uint8_t>(first + number - 1));
}

// The cursor block's scan code for a scancode of the arrow block or the
// keypad, 0 for any other key.
uint8_t CursorScanCode(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_KP_8: return scan::kUp;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_KP_2: return scan::kDown;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_KP_4: return scan::kLeft;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_KP_6: return scan::kRight;
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_KP_7: return scan::kHome;
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_KP_1: return scan::kEnd;
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_KP_9: return scan::kPgUp;
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_KP_3: return scan::kPgDn;
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_KP_0: return scan::kIns;
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_PERIOD: return scan::kDel;
    default: return 0;
  }
}

bool IsKeypad(SDL_Scancode sc) { return sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_PERIOD; }

KeyDownResult CursorKey(SDL_Scancode sc, uint16_t mods) {
  uint8_t code = CursorScanCode(sc);
  if (HasCtrl(mods) && code == scan::kLeft) code = scan::kCtrlLeft;
  if (HasCtrl(mods) && code == scan::kRight) code = scan::kCtrlRight;
  KeyDownResult result = Extended(code);
  result.textReplaces = IsKeypad(sc);
  return result;
}

}  // namespace

KeyDownResult TranslateKeyDown(SDL_Scancode sc, uint16_t mods) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    char letter = static_cast<char>('A' + (sc - SDL_SCANCODE_A));
    if (HasAlt(mods)) return Extended(AltLetterScanCode(letter));
    // CTRL with a letter gives nothing the game uses; its text (a control
    // character) is dropped.
    return {{}, HasCtrl(mods)};
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
    return FunctionKey(sc - SDL_SCANCODE_F1 + 1, mods);
  if (CursorScanCode(sc) != 0) return CursorKey(sc, mods);
  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Plain(13);
    case SDL_SCANCODE_ESCAPE: return Plain(27);
    case SDL_SCANCODE_BACKSPACE: return Plain(8);
    case SDL_SCANCODE_TAB: return Plain(9);
    default: return {};
  }
}

std::vector<uint8_t> TranslateText(const char* utf8) {
  std::vector<uint8_t> out;
  std::string_view text(utf8);
  while (!text.empty()) {
    const std::optional<char32_t> c = TakeUtf8Character(text);
    if (!c) {
      text.remove_prefix(1);  // a broken byte is no character
      continue;
    }
    if (*c >= 32 && *c <= 126) {
      out.push_back(static_cast<uint8_t>(*c));
    } else if (const auto code = TypeableCp437(*c)) {
      out.push_back(*code);
    }
  }
  return out;
}

}  // namespace tw
