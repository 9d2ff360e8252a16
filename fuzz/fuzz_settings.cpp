// Part of Tarnwick, under the MIT licence (see LICENSE).
// settings.ini, the player's remembered window, sound and printer settings:
// parsed, with a warning for every line that cannot be used. Whatever the
// parse keeps, the file the game writes from it must read back as the same
// settings without a single warning, and every warning must be one short
// line.
#include <string>

#include "fuzz_rig.h"
#include "platform/settings.h"

namespace tw::fuzz {
namespace {

constexpr size_t kLongestWarning = 160;

void ParseAndWriteBack(std::string_view text) {
  const ParsedSettings parsed = ParseSettings(text);
  for (const std::string& warning : parsed.warnings)
    if (warning.size() > kLongestWarning || warning.find('\n') != std::string::npos)
      Fail("a warning that is not one short line: " + warning.substr(0, 400));
  const std::string written = FormatSettings(parsed.settings);
  const ParsedSettings back = ParseSettings(written);
  if (!back.warnings.empty()) Fail("the written settings warn: " + back.warnings.front());
  if (!(back.settings == parsed.settings))
    Fail("the written settings read back otherwise:\n" + written);
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::ParseAndWriteBack(tw::fuzz::AsText(data, size));
  return 0;
}
