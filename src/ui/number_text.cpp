#include "ui/number_text.h"

#include <algorithm>
#include <charconv>

namespace tw {

std::string IntToText(int64_t value) { return std::to_string(value); }

std::string RealToText(double value, int width, int decimals) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::clamp(decimals, 0, 30));
  std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace tw
