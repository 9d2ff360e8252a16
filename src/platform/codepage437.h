// Part of Tarnwick, under the MIT licence (see LICENSE).
// The game's character set: code page 437, the PC's own, in which the screen
// font draws. Every text of the game is held as these single bytes, so a
// name of 25 letters is 25 bytes whatever its accents; the world outside
// (keyboards, editors, JSON) speaks UTF-8, and the conversions between the
// two live here, one table serving the keyboard, the screen and the files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The Unicode character of a code-page byte; ASCII is itself.
char32_t Cp437ToUnicode(uint8_t code);

// Code-page text as UTF-8. Bytes below 128 pass unchanged, control
// characters (a form feed) included.
std::string Cp437ToUtf8(std::string_view text);

// The byte of a character beyond ASCII that can be typed into the game: the
// code page's Latin letters (é, ü, Ñ, ß, ...) and the ¢ £ ¥ signs, which the
// fonts draw. Nothing for any other character, whether the code page lacks
// it (Ø) or holds it only as a symbol the fonts do not draw (½, box lines).
std::optional<uint8_t> TypeableCp437(char32_t c);

// Upper case within the code page: a..z, and the accented letters whose
// capital the code page has (é -> É, ö -> Ö, ñ -> Ñ). A letter without a
// capital there (ë, â, ß) stays as it is.
uint8_t Cp437Upper(uint8_t code);
std::string Cp437UpperText(std::string_view text);

// A line of a text file the player may have written, as the game's text: a
// modern editor's UTF-8 becomes code-page bytes, '?' for a character the
// code page lacks; anything that is not UTF-8 (an old editor's 8-bit bytes)
// is taken byte for byte.
std::string Cp437FromFileText(std::string_view text);

// An accented letter as an ASCII letter and its accent, for the fonts that
// draw the accent over (or the cedilla under) a plain letter.
enum class Accent : uint8_t { None, Acute, Grave, Circumflex, Diaeresis, Ring, Tilde, Cedilla };
struct LetterParts {
  char base = 0;  // 0 when the code is no accented ASCII letter
  Accent accent = Accent::None;
};
LetterParts Cp437LetterParts(uint8_t code);

// The first character of UTF-8 text, taken off its front. Nothing when the
// text does not begin with a well-formed character (overlong forms and
// surrogates included); the text is then left as it was.
std::optional<char32_t> TakeUtf8Character(std::string_view& text);

// A character as UTF-8, for messages that show it.
std::string Utf8Of(char32_t c);

}  // namespace tw
