// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/keycodes.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tw {

namespace {

// ALT scan codes of the letters A..Z (the PC keyboard's rows).
constexpr uint8_t kAltLetters[26] = {
    scan::kAltA, scan::kAltB, scan::kAltC, scan::kAltD, scan::kAltE, scan::kAltF, scan::kAltG,
    scan::kAltH, scan::kAltI, scan::kAltJ, scan::kAltK, scan::kAltL, scan::kAltM, scan::kAltN,
    scan::kAltO, scan::kAltP, scan::kAltQ, scan::kAltR, scan::kAltS, scan::kAltT, scan::kAltU,
    scan::kAltV, scan::kAltW, scan::kAltX, scan::kAltY, scan::kAltZ};

// Names here must be in lower case, since only the script's spelling is lowered before the
// comparison. Extended keys carry two bytes, a 0 and then the scan code.
struct NamedKey {
  const char* name;
  std::vector<uint8_t> bytes;
};

// Built on the first call and kept for the program's life, so the reference stays valid.
const std::vector<NamedKey>& NamedKeys() {
  static const std::vector<NamedKey> keys = {
      {"enter", {13}},
      {"esc", {27}},
      {"space", {32}},
      {"backspace", {8}},
      {"tab", {9}},
      {"up", {0, scan::kUp}},
      {"down", {0, scan::kDown}},
      {"left", {0, scan::kLeft}},
      {"right", {0, scan::kRight}},
      {"home", {0, scan::kHome}},
      {"end", {0, scan::kEnd}},
      {"pgup", {0, scan::kPgUp}},
      {"pgdn", {0, scan::kPgDn}},
      {"ins", {0, scan::kIns}},
      {"del", {0, scan::kDel}},
      {"ctrl-left", {0, scan::kCtrlLeft}},
      {"ctrl-right", {0, scan::kCtrlRight}},
  };
  return keys;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "F1".."F10" after an optional prefix: the function key's number, or 0.
int FunctionKeyNumber(std::string_view rest) {
  // Only a lower-case f is matched, so the caller must lower the name first.
  if (rest.size() < 2 || rest[0] != 'f') return 0;
  int n = 0;
  for (char c : rest.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    n = n * 10 + (c - '0');
    // Stopping past 10 keeps a long run of digits from overflowing n.
    if (n > 10) return 0;
  }
  // "f0" reaches this point with n at 0 and is refused.
  return (n >= 1 && n <= 10) ? n : 0;
}

}  // namespace

uint8_t AltLetterScanCode(char letter) {
  // The cast matters because toupper is undefined for a negative char other than EOF.
  int c = std::toupper(static_cast<unsigned char>(letter));
  if (c < 'A' || c > 'Z') return 0;
  return kAltLetters[c - 'A'];
}

std::optional<std::vector<uint8_t>> KeyBytesForName(std::string_view name) {
  // Taken before lowering, so "A" gives 65 and "a" gives 97.
  if (name.size() == 1) return std::vector<uint8_t>{static_cast<uint8_t>(name[0])};
  std::string lower = Lower(name);
  for (const auto& key : NamedKeys())
    if (lower == key.name) return key.bytes;
  struct Prefix {
    std::string_view text;
    uint8_t firstScan;
  };
  // The empty prefix matches every name, but "shift-f3" then fails for want of a leading f and
  // goes on to its own prefix, giving 84 + 3 - 1 = 86.
  for (Prefix p : {Prefix{"", scan::kF1}, Prefix{"shift-", scan::kShiftF1},
                   Prefix{"alt-", scan::kAltF1}, Prefix{"ctrl-", scan::kCtrlF1}}) {
    if (lower.compare(0, p.text.size(), p.text) != 0) continue;
    std::string_view rest = std::string_view(lower).substr(p.text.size());
    if (int n = FunctionKeyNumber(rest))
      return std::vector<uint8_t>{0, uint8_t(p.firstScan + n - 1)};
  }
  // Length 5 leaves room for one character after "alt-": "alt-q" gives {0, 16}, while "alt-1" has
  // no code and falls through.
  if (lower.size() == 5 && lower.compare(0, 4, "alt-") == 0) {
    if (uint8_t code = AltLetterScanCode(lower[4])) return std::vector<uint8_t>{0, code};
  }
  return std::nullopt;
}

}  // namespace tw
