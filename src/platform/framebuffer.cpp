#include "platform/framebuffer.h"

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
  std::array<uint32_t, kPaletteSize> argb;
  for (int i = 0; i < kPaletteSize; ++i) {
    Rgb c = PaletteValueToRgb(fb.palette[i]);
    argb[i] = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
  }
  for (const auto& row : fb.visible()) {
    for (uint8_t index : row) *out++ = argb[index & 0x0F];
  }
}

}  // namespace tw
