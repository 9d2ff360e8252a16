// Part of Tarnwick, under the MIT licence (see LICENSE).
// Numbers as the screens write them.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

// Decimal, as short as possible: no leading spaces or zeros.
std::string IntToText(int64_t value);

// Fixed point with the given number of decimals, right-aligned in at least
// `width` characters (a longer number is not cut).
std::string RealToText(double value, int width, int decimals);

}  // namespace tw
