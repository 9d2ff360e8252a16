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
// The function keys, each row of ten numbered in a run: F1..F10 = 59..68.
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                  kF9 = 67, kF10 = 68;
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPgDn = 81, kIns = 82, kDel = 83;
constexpr uint8_t kShiftF1 = 84, kShiftF2 = 85, kShiftF3 = 86, kShiftF4 = 87, kShiftF5 = 88,
                  kShiftF6 = 89, kShiftF7 = 90, kShiftF8 = 91, kShiftF9 = 92, kShiftF10 = 93;
constexpr uint8_t kCtrlF1 = 94, kCtrlF2 = 95, kCtrlF3 = 96, kCtrlF4 = 97, kCtrlF5 = 98,
                  kCtrlF6 = 99, kCtrlF7 = 100, kCtrlF8 = 101, kCtrlF9 = 102, kCtrlF10 = 103;
constexpr uint8_t kAltF1 = 104, kAltF2 = 105, kAltF3 = 106, kAltF4 = 107, kAltF5 = 108,
                  kAltF6 = 109, kAltF7 = 110, kAltF8 = 111, kAltF9 = 112, kAltF10 = 113;
static_assert(kF10 - kF1 == 9 && kShiftF10 - kShiftF1 == 9 && kCtrlF10 - kCtrlF1 == 9 &&
              kAltF10 - kAltF1 == 9);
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
