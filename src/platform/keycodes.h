// Part of Tarnwick, under the MIT licence (see LICENSE).
// Names of keys as the input scripts write them, and the DOS-style codes they
// produce (see devices.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tw {

namespace scan {
constexpr uint8_t kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20, kAltY = 21,
                  kAltU = 22, kAltI = 23, kAltO = 24, kAltP = 25;
constexpr uint8_t kAltA = 30, kAltS = 31, kAltD = 32, kAltF = 33, kAltG = 34, kAltH = 35,
                  kAltJ = 36, kAltK = 37, kAltL = 38;
constexpr uint8_t kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47, kAltB = 48, kAltN = 49,
                  kAltM = 50;
constexpr uint8_t kF1 = 59;  // F1..F10 = 59..68
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPgDn = 81, kIns = 82, kDel = 83;
constexpr uint8_t kShiftF1 = 84;  // Shift-F1..F10 = 84..93
constexpr uint8_t kCtrlF1 = 94;   // Ctrl-F1..F10 = 94..103
constexpr uint8_t kAltF1 = 104;   // Alt-F1..F10 = 104..113
constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116;
}  // namespace scan

// Scan code of ALT with a letter ('A'..'Z', either case), 0 when none.
uint8_t AltLetterScanCode(char letter);

// The key bytes for a script key name: a single character as typed, or one
// of Enter Esc Space Backspace Tab Up Down Left Right Home End PgUp PgDn Ins
// Del F1..F10 Shift-F1..Shift-F10 Alt-F1..Alt-F10 Alt-A..Alt-Z Ctrl-Left
// Ctrl-Right (names matched case-insensitively).
std::optional<std::vector<uint8_t>> KeyBytesForName(std::string_view name);

}  // namespace tw
