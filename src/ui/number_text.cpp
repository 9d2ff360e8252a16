// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "ui/number_text.h"

#include "platform/number_format.h"

namespace tw {

std::string IntToText(int64_t value) { return std::to_string(value); }

std::string RealToText(double value, int width, int decimals) {
  std::string text = FormatFixed(value, decimals);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace tw
