// Part of Tarnwick, under the MIT licence (see LICENSE).
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"

namespace tw {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kNone = KMOD_NONE;
constexpr uint16_t kNum = KMOD_NUM;

TEST(SdlKeys, KeyDownGivesDosCodes) {
  struct Case {
    SDL_Scancode scancode;
    uint16_t mods;
    Bytes bytes;
  };
  const Case cases[] = {
      // Cursor block, from the arrow keys and from the keypad. (A keypad key
      // that types a digit because NumLock is on brings a text event, which
      // replaces these bytes: the modifier flags do not decide.)
      {SDL_SCANCODE_UP, kNone, {0, 72}},
      {SDL_SCANCODE_KP_8, kNone, {0, 72}},
      {SDL_SCANCODE_DOWN, kNone, {0, 80}},
      {SDL_SCANCODE_KP_2, kNone, {0, 80}},
      {SDL_SCANCODE_LEFT, kNone, {0, 75}},
      {SDL_SCANCODE_KP_4, kNone, {0, 75}},
      {SDL_SCANCODE_RIGHT, kNone, {0, 77}},
      {SDL_SCANCODE_KP_6, kNone, {0, 77}},
      {SDL_SCANCODE_HOME, kNone, {0, 71}},
      {SDL_SCANCODE_KP_7, kNone, {0, 71}},
      {SDL_SCANCODE_END, kNone, {0, 79}},
      {SDL_SCANCODE_KP_1, kNone, {0, 79}},
      {SDL_SCANCODE_PAGEUP, kNone, {0, 73}},
      {SDL_SCANCODE_KP_9, kNone, {0, 73}},
      {SDL_SCANCODE_PAGEDOWN, kNone, {0, 81}},
      {SDL_SCANCODE_KP_3, kNone, {0, 81}},
      {SDL_SCANCODE_INSERT, kNone, {0, 82}},
      {SDL_SCANCODE_KP_0, kNone, {0, 82}},
      {SDL_SCANCODE_DELETE, kNone, {0, 83}},
      {SDL_SCANCODE_KP_PERIOD, kNone, {0, 83}},
      {SDL_SCANCODE_UP, kNum, {0, 72}},
      {SDL_SCANCODE_KP_8, kNum | KMOD_LSHIFT, {0, 72}},
      // CTRL turns only Left and Right into their own codes.
      {SDL_SCANCODE_LEFT, KMOD_LCTRL, {0, 115}},
      {SDL_SCANCODE_RIGHT, KMOD_RCTRL, {0, 116}},
      {SDL_SCANCODE_KP_4, KMOD_LCTRL, {0, 115}},
      {SDL_SCANCODE_UP, KMOD_LCTRL, {0, 72}},
      // Control keys, either Enter.
      {SDL_SCANCODE_RETURN, kNone, {13}},
      {SDL_SCANCODE_KP_ENTER, kNum, {13}},
      {SDL_SCANCODE_ESCAPE, kNone, {27}},
      {SDL_SCANCODE_BACKSPACE, kNone, {8}},
      {SDL_SCANCODE_TAB, kNone, {9}},
      // Function keys with ALT first, then CTRL, then SHIFT.
      {SDL_SCANCODE_F1, kNone, {0, 59}},
      {SDL_SCANCODE_F10, kNone, {0, 68}},
      {SDL_SCANCODE_F2, KMOD_LSHIFT, {0, 85}},
      {SDL_SCANCODE_F10, KMOD_RSHIFT, {0, 93}},
      {SDL_SCANCODE_F1, KMOD_LCTRL, {0, 94}},
      {SDL_SCANCODE_F10, KMOD_LCTRL, {0, 103}},
      {SDL_SCANCODE_F1, KMOD_LALT, {0, 104}},
      {SDL_SCANCODE_F10, KMOD_RALT, {0, 113}},
      {SDL_SCANCODE_F3, KMOD_LALT | KMOD_LCTRL | KMOD_LSHIFT, {0, 106}},
      {SDL_SCANCODE_F4, KMOD_LCTRL | KMOD_LSHIFT, {0, 97}},
      // ALT with a letter, by key position.
      {SDL_SCANCODE_Q, KMOD_LALT, {0, 16}},
      {SDL_SCANCODE_P, KMOD_LALT, {0, 25}},
      {SDL_SCANCODE_A, KMOD_LALT, {0, 30}},
      {SDL_SCANCODE_L, KMOD_RALT, {0, 38}},
      {SDL_SCANCODE_Z, KMOD_LALT | KMOD_CAPS, {0, 44}},
      {SDL_SCANCODE_M, KMOD_LALT, {0, 50}},
  };
  for (const Case& c : cases) {
    KeyDownResult r = TranslateKeyDown(c.scancode, c.mods);
    EXPECT_EQ(r.bytes, c.bytes) << SDL_GetScancodeName(c.scancode) << " mods " << c.mods;
    // A key that gave its code must not also type the text that follows it.
    EXPECT_TRUE(r.swallowText) << SDL_GetScancodeName(c.scancode) << " mods " << c.mods;
    // Only keypad keys give way to the digit that NumLock makes them type.
    bool keypad = c.scancode >= SDL_SCANCODE_KP_1 && c.scancode <= SDL_SCANCODE_KP_PERIOD;
    EXPECT_EQ(r.textReplaces, keypad) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(SdlKeys, CharactersAreLeftToTextInput) {
  struct Case {
    SDL_Scancode scancode;
    uint16_t mods;
  };
  // Letters, digits, keypad 5, keypad + and -: their text event brings the
  // character as the layout types it.
  const Case cases[] = {
      {SDL_SCANCODE_A, kNone},       {SDL_SCANCODE_Q, KMOD_LSHIFT},
      {SDL_SCANCODE_1, kNone},       {SDL_SCANCODE_SPACE, kNone},
      {SDL_SCANCODE_KP_5, kNum},     {SDL_SCANCODE_KP_PLUS, kNone},
      {SDL_SCANCODE_KP_MINUS, kNum}, {SDL_SCANCODE_EQUALS, KMOD_LSHIFT},
      {SDL_SCANCODE_MINUS, kNone},
  };
  for (const Case& c : cases) {
    KeyDownResult r = TranslateKeyDown(c.scancode, c.mods);
    EXPECT_TRUE(r.bytes.empty()) << SDL_GetScancodeName(c.scancode);
    EXPECT_FALSE(r.swallowText) << SDL_GetScancodeName(c.scancode);
  }
}

TEST(SdlKeys, KeysWithoutACodeGiveNothing) {
  // F11 and F12 are no game keys; keypad 5 without NumLock, modifiers alone
  // and CTRL with a letter give nothing either.
  for (SDL_Scancode sc : {SDL_SCANCODE_F11, SDL_SCANCODE_F12, SDL_SCANCODE_KP_5,
                          SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LALT, SDL_SCANCODE_CAPSLOCK})
    EXPECT_TRUE(TranslateKeyDown(sc, kNone).bytes.empty()) << SDL_GetScancodeName(sc);
  KeyDownResult ctrlC = TranslateKeyDown(SDL_SCANCODE_C, KMOD_LCTRL);
  EXPECT_TRUE(ctrlC.bytes.empty());
  EXPECT_TRUE(ctrlC.swallowText);
}

TEST(SdlKeys, TextGivesPrintableAsciiAndTheCodePagesLetters) {
  EXPECT_EQ(TranslateText("a"), Bytes{'a'});
  EXPECT_EQ(TranslateText("Bo B+-~ "), (Bytes{'B', 'o', ' ', 'B', '+', '-', '~', ' '}));
  // "é" is typed as its code-page byte; "€", which the set lacks, is dropped
  // whole, as is a broken byte, and the rest kept.
  EXPECT_EQ(TranslateText("J\xC3\xA9r\xE2\x82\xAC!\xC3"), (Bytes{'J', 0x82, 'r', '!'}));
  // "Zoë Ørsted": ë is there, Ø is not.
  EXPECT_EQ(TranslateText("Zo\xC3\xAB \xC3\x98rsted"),
            (Bytes{'Z', 'o', 0x89, ' ', 'r', 's', 't', 'e', 'd'}));
  EXPECT_EQ(TranslateText("\x7F\t"), Bytes{});
  EXPECT_EQ(TranslateText(""), Bytes{});
}

}  // namespace
}  // namespace tw
