// Part of Tarnwick, under the MIT licence (see LICENSE).
// The character set: upper case within it, the typeable letters and the
// UTF-8 on either side of it.
#include "platform/codepage437.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw {
namespace {

// The codes beyond ASCII that can be typed, found through their characters.
std::vector<uint8_t> TypeableCodes() {
  std::vector<uint8_t> codes;
  for (int code = 128; code < 256; ++code)
    if (TypeableCp437(Cp437ToUnicode(uint8_t(code))) == uint8_t(code)) codes.push_back(code);
  return codes;
}

TEST(CodePage437, UpperCaseStaysWithinTheCodePage) {
  struct Case {
    const char* letter;  // as UTF-8
    uint8_t small, capital;
  };
  const Case cases[] = {
      {"a", 'a', 'A'},   {"é", 0x82, 0x90}, {"ü", 0x81, 0x9A}, {"ö", 0x94, 0x99},
      {"ä", 0x84, 0x8E}, {"å", 0x86, 0x8F}, {"ñ", 0xA4, 0xA5}, {"ç", 0x87, 0x80},
      {"æ", 0x91, 0x92}, {"É", 0x90, 0x90},                     // a capital stays
      {"ë", 0x89, 0x89}, {"â", 0x83, 0x83}, {"ÿ", 0x98, 0x98},  // no capital here
      {"ß", 0xE1, 0xE1}, {"1", '1', '1'},   {"½", 0xAB, 0xAB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    std::string_view text = c.letter;
    EXPECT_EQ(TakeUtf8Character(text), Cp437ToUnicode(c.small));  // the table's own letter
    EXPECT_EQ(Cp437Upper(c.small), c.capital);
  }
}

TEST(CodePage437, EveryLatinLetterOfTheCodePageCanBeTypedAndNothingElse) {
  const std::vector<uint8_t> codes = TypeableCodes();
  // Ç..Ü, ¢ £ ¥, ƒ, á..Ñ, ª º and ß.
  EXPECT_EQ(codes.size(), 40u);
  for (uint8_t code : codes) {
    SCOPED_TRACE(int(code));
    // Each one's capital is typeable too, and an accented letter names an
    // ASCII letter under it.
    EXPECT_EQ(TypeableCp437(Cp437ToUnicode(Cp437Upper(code))), Cp437Upper(code));
    const LetterParts parts = Cp437LetterParts(code);
    EXPECT_EQ(parts.base == 0, parts.accent == Accent::None);
  }
  for (char32_t c : {U'Ø', U'ø', U'€', U'½', U'─', U'α', U'Ë', U'e', U'\0'})
    EXPECT_FALSE(TypeableCp437(c).has_value()) << uint32_t(c);
}

TEST(CodePage437, TextLeavesAsUtf8) {
  EXPECT_EQ(Cp437ToUtf8("ZO\x89 \x90"
                        "E \x9C\f"),
            "ZOë ÉE £\f");
  EXPECT_EQ(Cp437ToUtf8("\xB3\xFF"), "│\u00A0");
  // Every byte gives one character that reads back as itself.
  for (int code = 1; code < 256; ++code) {
    const std::string utf8 = Cp437ToUtf8(std::string(1, char(code)));
    std::string_view text = utf8;
    EXPECT_EQ(TakeUtf8Character(text), Cp437ToUnicode(uint8_t(code))) << code;
    EXPECT_TRUE(text.empty()) << code;
  }
}

TEST(CodePage437, Utf8ReadingRefusesBrokenForms) {
  struct Case {
    std::string_view bytes;
    char32_t expected;  // 0: refused
  };
  const Case cases[] = {
      {"a", U'a'},
      {"\xC3\xA9!", U'é'},
      {"\xE2\x82\xAC", U'€'},
      {"\xF0\x9F\x90\x9F", U'\U0001F41F'},
      {"\x80", 0},              // a lone continuation byte
      {"\xE9t\xE9", 0},         // Latin-1
      {"\xC0\xA9", 0},          // overlong
      {"\xE0\x80\xAF", 0},      // overlong
      {"\xED\xA0\x80", 0},      // a surrogate
      {"\xE2\x82", 0},          // cut short
      {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", 0},
  };
  for (const Case& c : cases) {
    std::string_view text = c.bytes;
    const std::optional<char32_t> got = TakeUtf8Character(text);
    if (c.expected == 0) {
      EXPECT_FALSE(got.has_value());
      EXPECT_EQ(text, c.bytes);  // left as it was
    } else {
      EXPECT_EQ(got, c.expected);
      EXPECT_EQ(Utf8Of(c.expected), c.bytes.substr(0, c.bytes.size() - text.size()));
    }
  }
}

}  // namespace
}  // namespace tw
