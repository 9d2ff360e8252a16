// Part of Tarnwick, under the MIT licence (see LICENSE).
// The graphics kernel: the classic 16-colour drawing calls (bars, lines,
// rectangles, ellipse arcs, flood fill, viewports, text in the 8x8 font and
// the stroked triplex font, screen blocks, pages, palette) working in
// software on a Framebuffer. Coordinates are inclusive at both ends and,
// except for viewport and page calls, relative to the current viewport.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/framebuffer.h"

namespace tw {

enum FillStyle : int {
  kEmptyFill = 0,  // background colour (index 0)
  kSolidFill = 1,
  kLineFill = 2,
  kLtSlashFill = 3,
  kSlashFill = 4,
  kBkSlashFill = 5,
  kLtBkSlashFill = 6,
  kHatchFill = 7,
  kXHatchFill = 8,
  kInterleaveFill = 9,
  kWideDotFill = 10,
  kCloseDotFill = 11,
  kUserFill = 12,
};

enum LineStyle : int {
  kSolidLine = 0,
  kDottedLine = 1,
  kCenterLine = 2,
  kDashedLine = 3,
  kUserBitLine = 4,
};

enum WriteMode : int { kCopyPut = 0, kXorPut = 1, kOrPut = 2, kAndPut = 3, kNotPut = 4 };

enum Font : int { kDefaultFont = 0, kTriplexFont = 1 };
enum HorizJustify : int { kLeftText = 0, kCenterText = 1, kRightText = 2 };
enum VertJustify : int { kBottomText = 0, kVCenterText = 1, kTopText = 2 };

// A saved screen block: 4 header bytes (width - 1, height - 1, 16-bit little
// endian), then for each row four plane rows of ceil(width / 8) bytes (plane 0
// = bit 0 of the colour first, most significant bit = leftmost pixel), then 2
// reserved bytes. A 16 x 16 block is 134 bytes.
using Block = std::vector<uint8_t>;

class Graphics {
 public:
  explicit Graphics(Framebuffer& fb);

  Framebuffer& framebuffer() { return fb_; }

  // Back to the start state: viewport = whole screen, colour 15, solid fill
  // in colour 15, solid line, copy mode, default font size 1, left/top
  // justification, current position (0, 0), active and visual page 0,
  // standard palette, background colour 0.
  void graphDefaults();

  int getMaxX() const { return kScreenWidth - 1; }
  int getMaxY() const { return kScreenHeight - 1; }
  int getMaxColor() const { return kPaletteSize - 1; }

  // Colours and styles.
  void setColor(int colour);
  int getColor() const { return colour_; }
  void setFillStyle(int pattern, int colour);
  // 8 bytes, one per row, most significant bit leftmost; selects kUserFill.
  void setFillPattern(const std::array<uint8_t, 8>& pattern, int colour);
  void setLineStyle(int style, uint16_t userPattern, int thickness);
  // Copy or XOR: used by line, lineTo, lineRel and rectangle.
  void setWriteMode(int mode);

  // Palette: register values are 6-bit. setBkColor(c) makes register 0 show
  // what register c shows as last set by setPalette/setAllPalette (c = 0 gives
  // the value last set for register 0 itself).
  void setPalette(int reg, int value);
  void setAllPalette(const std::array<uint8_t, kPaletteSize>& values);
  void setBkColor(int colour);
  int getBkColor() const { return bkColour_; }
  // Everything the palette calls above have set, to be put back whole: the
  // registers as set, the background colour and the registers as shown.
  struct PaletteState {
    std::array<uint8_t, kPaletteSize> asSet{}, shown{};
    int bkColour = 0;
    friend bool operator==(const PaletteState&, const PaletteState&) = default;
  };
  PaletteState paletteState() const { return {paletteAsSet_, fb_.palette, bkColour_}; }
  void setPaletteState(const PaletteState& state);

  // Pages.
  void setActivePage(int page);
  void setVisualPage(int page);
  int getActivePage() const { return fb_.activePage; }
  int getVisualPage() const { return fb_.visualPage; }

  // Viewport, in absolute screen coordinates; clip on or off. Moves the
  // current position to (0, 0).
  void setViewport(int x1, int y1, int x2, int y2, bool clip);
  struct Viewport {
    int x1, y1, x2, y2;
    bool clip;
  };
  Viewport getViewport() const { return viewport_; }
  void clearViewport();  // fill the viewport with index 0, position to (0, 0)
  void clearDevice();    // fill the active page with index 0, position to (0, 0)

  // Pixels (putPixel ignores the write mode).
  void putPixel(int x, int y, int colour);
  int getPixel(int x, int y) const;

  // Lines and shapes in the current colour, line style and write mode.
  void moveTo(int x, int y);
  int getX() const { return cpX_; }
  int getY() const { return cpY_; }
  void line(int x1, int y1, int x2, int y2);
  void lineTo(int x, int y);
  void rectangle(int x1, int y1, int x2, int y2);
  // Arc of the ellipse centred at (x, y) with radii rx, ry from startAngle to
  // endAngle degrees, counter-clockwise, 0 = east; drawn in the current colour
  // (solid, copy mode).
  void ellipse(int x, int y, int startAngle, int endAngle, int rx, int ry);
  void circle(int x, int y, int r);

  // Filled bar in the current fill style and colour (no outline).
  void bar(int x1, int y1, int x2, int y2);
  // Fill the area around the seed bounded by the border colour with the
  // current fill style and colour.
  void floodFill(int x, int y, int borderColour);

  // Text in the current font, size and justification, in the current colour.
  void setTextStyle(int font, int direction, int size);
  void setTextJustify(int horiz, int vert);
  void outTextXY(int x, int y, std::string_view text);
  void outText(std::string_view text);  // at the current position, advancing it
  int textWidth(std::string_view text) const;
  int textHeight(std::string_view text) const;

  // Screen blocks. imageSize gives the byte size of the block of that
  // rectangle; getImage saves it; putImage draws it with its top left at
  // (x, y) in the given mode (copy, XOR, OR, AND, NOT), clipped to the
  // viewport when clipping is on.
  static size_t imageSize(int x1, int y1, int x2, int y2);
  Block getImage(int x1, int y1, int x2, int y2) const;
  void putImage(int x, int y, const Block& block, int mode);

 private:
  Framebuffer& fb_;
  int colour_ = 15;
  int fillPattern_ = kSolidFill;
  int fillColour_ = 15;
  std::array<uint8_t, 8> userPattern_{};
  int lineStyle_ = kSolidLine;
  uint16_t lineUserPattern_ = 0xFFFF;
  int thickness_ = 1;
  int writeMode_ = kCopyPut;
  int bkColour_ = 0;
  std::array<uint8_t, kPaletteSize> paletteAsSet_ = kStandardPalette;
  Viewport viewport_{0, 0, kScreenWidth - 1, kScreenHeight - 1, true};
  int cpX_ = 0, cpY_ = 0;
  int font_ = kDefaultFont;
  int textSize_ = 1;
  int textDirection_ = 0;
  int justifyH_ = kLeftText;
  int justifyV_ = kTopText;

  // Drawing internals; coordinates here are absolute screen pixels.
  struct Rect {
    int x1, y1, x2, y2;
  };
  Rect clipRect() const;
  void plot(int x, int y, int colour, int mode);
  int fillColourAt(int x, int y) const;
  void fillRect(Rect r);
  void drawLine(int x1, int y1, int x2, int y2, int mode);
  void drawPatternedLine(int x1, int y1, int x2, int y2, uint16_t pattern, int mode);
  void drawArc(int cx, int cy, int startAngle, int endAngle, int rx, int ry);
  void drawDefaultText(int left, int top, std::string_view text);
  void drawTriplexText(int left, int capTop, std::string_view text);
};

}  // namespace tw
