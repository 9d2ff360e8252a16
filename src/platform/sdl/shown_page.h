// The picture the window last showed, kept to tell whether a page marked as
// changed really looks different. The game redraws things in place (the
// boat is put on the map again on every pass of its main loop), and each
// such redraw would otherwise cost the window a whole frame. No SDL in here.
#pragma once

#include <array>
#include <cstdint>

#include "platform/framebuffer.h"

namespace tw {

class ShownPage {
 public:
  // True when the visible page or the palette differs from the picture last
  // taken, or none was taken yet; the new picture is then taken.
  bool takeIfDifferent(const Framebuffer& fb);

 private:
  Page page_{};
  std::array<uint8_t, kPaletteSize> palette_{};
  bool taken_ = false;
};

}  // namespace tw
