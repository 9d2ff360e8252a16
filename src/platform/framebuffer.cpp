// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/framebuffer.h"

#include "platform/page_pixels.h"

namespace tw {

Rgb PaletteValueToRgb(uint8_t value) {
  // Each component has a normal (AAh) and a bright (55h) bit.
  auto component = [value](int normalBit, int brightBit) {
    return static_cast<uint8_t>(((value >> normalBit) & 1) * 0xAA +
                                ((value >> brightBit) & 1) * 0x55);
  };
  return {component(2, 5), component(1, 4), component(0, 3)};
}

void VisiblePageToArgb(const Framebuffer& fb, uint32_t* out) {
  PageRowsToPixels(fb.visible(), 0, kScreenHeight, ArgbTable(fb.palette), out, kScreenWidth * 4);
}

}  // namespace tw
