// Part of Tarnwick, under the MIT licence (see LICENSE).
// Decimal numbers written and read alike on every build. The standard
// library's floating-point conversions are used where it has them; a
// library without them (the browser build's) gets the C library's, which
// round the same way, so a text and a replay come out the same everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The value with the given number of decimals (0..30), rounded to nearest:
// the exact binary value rounded to the nearest, a tie to even ("0.12" for
// 0.125 with 2 decimals).
std::string FormatFixed(double value, int decimals);

// The whole text as a finite decimal number: an optional minus sign,
// digits with an optional point, an optional exponent; nothing else, no
// blanks. Nothing for any other text or a value beyond a double's range.
std::optional<double> ParseWholeDecimal(std::string_view text);

// The C library's ways to the same results, which the two above use where
// the standard library has no floating-point conversions; open, so that a
// test can hold them to the standard ones.
std::string FormatFixedWithPrintf(double value, int decimals);
std::optional<double> ParseWholeDecimalWithStrtod(std::string_view text);

}  // namespace tw
