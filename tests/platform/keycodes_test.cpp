// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/keycodes.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// Turns key names into the bytes a DOS program reads from the keyboard: one byte for an ordinary
// key, or 0 followed by a scan code for an extended one, so Up is {0, 72}. Case doesn't matter, as
// esc and alt-c show. A name that isn't known gives an empty optional.
TEST(KeyNames, NamesGiveTheirDosCodes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"a", {'a'}},
      {"Q", {'Q'}},
      {"+", {'+'}},
      {"Enter", {13}},
      {"esc", {27}},
      {"Space", {32}},
      {"Backspace", {8}},
      {"Tab", {9}},
      {"Up", {0, 72}},
      {"Down", {0, 80}},
      {"Left", {0, 75}},
      {"Right", {0, 77}},
      {"Home", {0, 71}},
      {"End", {0, 79}},
      {"PgUp", {0, 73}},
      {"PgDn", {0, 81}},
      {"Ins", {0, 82}},
      {"Del", {0, 83}},
      {"F1", {0, 59}},
      {"F10", {0, 68}},
      {"Shift-F2", {0, 85}},
      {"Alt-F1", {0, 104}},
      {"Alt-F10", {0, 113}},
      {"Alt-Q", {0, 16}},
      {"Alt-W", {0, 17}},
      {"Alt-A", {0, 30}},
      {"Alt-S", {0, 31}},
      {"Alt-L", {0, 38}},
      {"Alt-Z", {0, 44}},
      {"alt-c", {0, 46}},
      {"Ctrl-Left", {0, 115}},
      {"Ctrl-Right", {0, 116}},
  };
  for (const Case& c : cases) {
    auto bytes = KeyBytesForName(c.name);
    ASSERT_TRUE(bytes.has_value()) << c.name;
    EXPECT_EQ(*bytes, c.bytes) << c.name;
  }
}

// Near misses: function keys stop at F10, Alt needs a key after it, and a name must match in full.
TEST(KeyNames, UnknownNamesAreRefused) {
  for (const char* name : {"", "F0", "F11", "Alt-", "Alt-1", "Shift-F11", "Enterr", "ab"})
    EXPECT_FALSE(KeyBytesForName(name).has_value()) << name;
}

}  // namespace
}  // namespace tw
