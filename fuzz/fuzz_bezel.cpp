// Part of Tarnwick, under the MIT licence (see LICENSE).
// tklcd.pic, the depth finder's bezel: read and drawn into the partner's
// panel with its buttons, as every showing of the side panels does.
#include "fuzz_rig.h"
#include "shell/side_panels.h"

namespace tw::fuzz {
namespace {

void ShowBezel(std::string_view file) {
  static FuzzGame rig;
  rig.reset();
  rig.put(kBezelFile, file);
  Survives([&] { DrawBezel(rig.game()); });
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::ShowBezel(tw::fuzz::AsText(data, size));
  return 0;
}
