// Part of Tarnwick, under the MIT licence (see LICENSE).
// The PCX reader: the title picture's palette and its run-length encoded
// lines decoded onto the screen.
#include "fuzz_rig.h"
#include "lake/pictures.h"

namespace tw::fuzz {
namespace {

void ShowPicture(std::string_view file) {
  static FuzzGame rig;
  rig.reset();
  rig.put(kTitlePictureName, file);
  Survives([&] { ShowTitlePicture(rig.game()); });
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::ShowPicture(tw::fuzz::AsText(data, size));
  return 0;
}
