// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/codepage437.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tw {

namespace {

// Bytes 128..255 of the code page.
constexpr char16_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The characters beyond ASCII that can be typed: each with its capital in
// the code page (itself when there is none) and, for an accented ASCII
// letter, the letter and its accent.
struct Typeable {
  uint8_t code;
  uint8_t capital;
  LetterParts parts;
};
using A = Accent;
constexpr Typeable kTypeable[] = {
    {0x80, 0x80, {'C', A::Cedilla}},     // Ç
    {0x81, 0x9A, {'u', A::Diaeresis}},   // ü -> Ü
    {0x82, 0x90, {'e', A::Acute}},       // é -> É
    {0x83, 0x83, {'a', A::Circumflex}},  // â
    {0x84, 0x8E, {'a', A::Diaeresis}},   // ä -> Ä
    {0x85, 0x85, {'a', A::Grave}},       // à
    {0x86, 0x8F, {'a', A::Ring}},        // å -> Å
    {0x87, 0x80, {'c', A::Cedilla}},     // ç -> Ç
    {0x88, 0x88, {'e', A::Circumflex}},  // ê
    {0x89, 0x89, {'e', A::Diaeresis}},   // ë
    {0x8A, 0x8A, {'e', A::Grave}},       // è
    {0x8B, 0x8B, {'i', A::Diaeresis}},   // ï
    {0x8C, 0x8C, {'i', A::Circumflex}},  // î
    {0x8D, 0x8D, {'i', A::Grave}},       // ì
    {0x8E, 0x8E, {'A', A::Diaeresis}},   // Ä
    {0x8F, 0x8F, {'A', A::Ring}},        // Å
    {0x90, 0x90, {'E', A::Acute}},       // É
    {0x91, 0x92, {}},                    // æ -> Æ
    {0x92, 0x92, {}},                    // Æ
    {0x93, 0x93, {'o', A::Circumflex}},  // ô
    {0x94, 0x99, {'o', A::Diaeresis}},   // ö -> Ö
    {0x95, 0x95, {'o', A::Grave}},       // ò
    {0x96, 0x96, {'u', A::Circumflex}},  // û
    {0x97, 0x97, {'u', A::Grave}},       // ù
    {0x98, 0x98, {'y', A::Diaeresis}},   // ÿ
    {0x99, 0x99, {'O', A::Diaeresis}},   // Ö
    {0x9A, 0x9A, {'U', A::Diaeresis}},   // Ü
    {0x9B, 0x9B, {}},                    // ¢
    {0x9C, 0x9C, {}},                    // £
    {0x9D, 0x9D, {}},                    // ¥
    {0x9F, 0x9F, {}},                    // ƒ
    {0xA0, 0xA0, {'a', A::Acute}},       // á
    {0xA1, 0xA1, {'i', A::Acute}},       // í
    {0xA2, 0xA2, {'o', A::Acute}},       // ó
    {0xA3, 0xA3, {'u', A::Acute}},       // ú
    {0xA4, 0xA5, {'n', A::Tilde}},       // ñ -> Ñ
    {0xA5, 0xA5, {'N', A::Tilde}},       // Ñ
    {0xA6, 0xA6, {}},                    // ª
    {0xA7, 0xA7, {}},                    // º
    {0xE1, 0xE1, {}},                    // ß
};

const Typeable* FindTypeable(uint8_t code) {
  auto it = std::find_if(std::begin(kTypeable), std::end(kTypeable),
                         [code](const Typeable& t) { return t.code == code; });
  return it == std::end(kTypeable) ? nullptr : &*it;
}

// The byte of any character the code page holds.
std::optional<uint8_t> CodeOf(char32_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  const auto* found = std::find(std::begin(kUpperHalf), std::end(kUpperHalf), c);
  if (found == std::end(kUpperHalf)) return std::nullopt;
  return static_cast<uint8_t>(0x80 + (found - std::begin(kUpperHalf)));
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) { return code < 0x80 ? code : kUpperHalf[code - 0x80]; }

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) out += Utf8Of(Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::optional<uint8_t> TypeableCp437(char32_t c) {
  const std::optional<uint8_t> code = CodeOf(c);
  if (!code || !FindTypeable(*code)) return std::nullopt;
  return code;
}

uint8_t Cp437Upper(uint8_t code) {
  if (code >= 'a' && code <= 'z') return static_cast<uint8_t>(code - 'a' + 'A');
  const Typeable* t = FindTypeable(code);
  return t ? t->capital : code;
}

std::string Cp437UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(Cp437Upper(static_cast<uint8_t>(c)));
  return out;
}

std::string Cp437FromFileText(std::string_view text) {
  std::string out;
  for (std::string_view rest = text; !rest.empty();) {
    const std::optional<char32_t> c = TakeUtf8Character(rest);
    if (!c) return std::string(text);
    out += static_cast<char>(CodeOf(*c).value_or('?'));
  }
  return out;
}

LetterParts Cp437LetterParts(uint8_t code) {
  const Typeable* t = FindTypeable(code);
  return t ? t->parts : LetterParts{};
}

std::optional<char32_t> TakeUtf8Character(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  // The length a lead byte announces, its payload bits, and the least value
  // that needs that length (anything less is an overlong form).
  size_t length;
  char32_t c, least;
  if (lead < 0x80) {
    length = 1, c = lead, least = 0;
  } else if (lead < 0xC2) {
    return std::nullopt;  // a continuation byte or an overlong lead
  } else if (lead < 0xE0) {
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead < 0xF0) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead <= 0xF4) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (!IsContinuation(byte)) return std::nullopt;
    c = (c << 6) | (byte & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  text.remove_prefix(length);
  return c;
}

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace tw
