// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/number_format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tw {

namespace {

// Writes doubles with a fixed number of decimals and reads whole texts back as doubles. A library
// feature macro picks the route for both directions: to_chars and from_chars, or else snprintf and
// strtod. The strtod route checks the text's form by hand first, because strtod alone would also
// take leading blanks, a plus sign or hexadecimal.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether the text is a decimal number in the form read: [-]digits[.digits]
// or [-].digits, then an optional exponent e[+-]digits.
bool IsDecimalForm(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  // Digits on both sides of the point count together, so "5." and ".5" pass but "-" and "." do
  // not.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == t.size();
}

}  // namespace

std::string FormatFixedWithPrintf(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 30);
  // This first call only measures: 0.125 with 2 decimals gives 4, so the buffer gets 5 with the
  // terminator, which pop_back then drops.
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (length < 0 || length >= 400) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.pop_back();
  return text;
}

std::optional<double> ParseWholeDecimalWithStrtod(std::string_view text) {
  if (!IsDecimalForm(text)) return std::nullopt;
  // strtod needs a terminated string, which a string_view does not promise.
  const std::string whole(text);
  // strtod leaves errno alone on success, so an old ERANGE would look like a failure.
  errno = 0;
  const double value = std::strtod(whole.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatFixed(double value, int decimals) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  // The longest result, a sign, 309 digits, a point and 30 decimals, is 341 characters.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::clamp(decimals, 0, 30));
  return std::string(buffer, result.ec == std::errc() ? result.ptr : buffer);
#else
  return FormatFixedWithPrintf(value, decimals);
#endif
}

std::optional<double> ParseWholeDecimal(std::string_view text) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it can't use, so "1.5x" is caught by the end
  // test; it also reads "inf" and "nan", which isfinite refuses.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
#else
  return ParseWholeDecimalWithStrtod(text);
#endif
}

}  // namespace tw
