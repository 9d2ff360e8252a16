// Part of Tarnwick, under the MIT licence (see LICENSE).
// The video memory of the 640 x 350 sixteen-colour mode: two pages of palette
// indices and the sixteen palette registers. Everything is drawn into it in
// software; a backend only shows the visible page.
#pragma once

#include <array>
#include <cstdint>

namespace tw {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;
constexpr int kPageCount = 2;
constexpr int kPaletteSize = 16;

// The standard palette: register i holds a 6-bit value rgbRGB where the
// low three bits add AAh to a component and the high three add 55h:
// bit 2/5 red, bit 1/4 green, bit 0/3 blue.
constexpr std::array<uint8_t, kPaletteSize> kStandardPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                56, 57, 58, 59, 60, 61, 62, 63};

using Page = std::array<std::array<uint8_t, kScreenWidth>, kScreenHeight>;

struct Framebuffer {
  std::array<Page, kPageCount> pages{};
  std::array<uint8_t, kPaletteSize> palette = kStandardPalette;
  int activePage = 0;
  int visualPage = 0;
  // Bumped on every change that can alter what the visible page looks like
  // (pixels of either page, the palette, the visual page); a backend presents
  // when it differs from the value it last showed.
  uint64_t changeCount = 0;

  void touch() { ++changeCount; }
  Page& active() { return pages[activePage]; }
  const Page& visible() const { return pages[visualPage]; }
};

// 24-bit colour of a 6-bit palette value.
struct Rgb {
  uint8_t r, g, b;
};
Rgb PaletteValueToRgb(uint8_t value);

// The visible page as 0xAARRGGBB pixels, row by row (640 * 350 values).
void VisiblePageToArgb(const Framebuffer& fb, uint32_t* out);

}  // namespace tw
