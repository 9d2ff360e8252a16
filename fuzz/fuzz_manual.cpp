// Part of Tarnwick, under the MIT licence (see LICENSE).
// tkman.doc, the manual the setup screen prints: read as the game reads it
// and cut into the printer's lines. No printed line may be wider than the
// paper's 80 columns, and the printed lines, put together again, must be the
// manual's lines: nothing lost, nothing added.
#include <string>
#include <vector>

#include "fuzz_rig.h"
#include "shell/setup_screen.h"

namespace tw::fuzz {
namespace {

constexpr size_t kPaperWidth = 80;

void ReadManual(std::string_view file) {
  static FuzzGame rig;
  rig.reset();
  rig.put(kManualFile, file);
  const auto lines = rig.game().platform.files.readLines(kManualFile, kManualFileLimit);
  if (!lines) return;
  const std::vector<std::string> printed = ManualReport(*lines);
  size_t next = 0;
  for (const std::string& line : *lines) {
    std::string again;
    do {
      if (next == printed.size()) Fail("a manual line was not printed");
      if (printed[next].size() > kPaperWidth) Fail("a printed line is wider than the paper");
      again += printed[next++];
    } while (again.size() < line.size());
    if (again != line) Fail("a manual line was printed otherwise: " + line.substr(0, 200));
  }
  if (next != printed.size()) Fail("the printout has lines the manual has not");
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::ReadManual(tw::fuzz::AsText(data, size));
  return 0;
}
