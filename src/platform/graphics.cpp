// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "platform/font8x8.h"
#include "platform/portable_math.h"
#include "platform/triplex.h"

namespace tw {
namespace {

using Pattern = std::array<uint8_t, 8>;

// The predefined fill patterns, one byte per row, most significant bit
// leftmost. Empty and solid are handled without a pattern.
constexpr Pattern kFillPatterns[] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // line
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light slash
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},  // slash
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},  // backslash
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},  // light backslash
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dot
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dot
};

// Line style patterns, applied pixel by pixel from a line's start.
constexpr uint16_t kLinePatterns[] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

constexpr int kThickWidth = 3;

// The 640 x 350 mode's aspect ratio (x / y) used by circle, in ten
// thousandths, so that a circle looks round on a 4:3 screen.
constexpr int kAspectX = 7750;
constexpr int kAspectY = 10000;

constexpr Graphics::Viewport kFullScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1, true};

int Colour(int c) { return c & 0x0F; }

// A pixel combined with a source colour under a write mode.
uint8_t Combine(uint8_t dst, int src, int mode) {
  switch (mode) {
    case kXorPut: return static_cast<uint8_t>(dst ^ src);
    case kOrPut: return static_cast<uint8_t>(dst | src);
    case kAndPut: return static_cast<uint8_t>(dst & src);
    case kNotPut: return static_cast<uint8_t>(~src & 0x0F);
    default: return static_cast<uint8_t>(src);
  }
}

int BytesPerPlaneRow(int width) { return (width + 7) / 8; }

bool OnScreen(int x, int y) { return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight; }

}  // namespace

Graphics::Graphics(Framebuffer& fb) : fb_(fb) {}

void Graphics::graphDefaults() {
  colour_ = 15;
  fillPattern_ = kSolidFill;
  fillColour_ = 15;
  lineStyle_ = kSolidLine;
  lineUserPattern_ = 0xFFFF;
  thickness_ = 1;
  writeMode_ = kCopyPut;
  bkColour_ = 0;
  paletteAsSet_ = kStandardPalette;
  fb_.palette = kStandardPalette;
  viewport_ = kFullScreen;
  cpX_ = cpY_ = 0;
  font_ = kDefaultFont;
  textSize_ = 1;
  textDirection_ = 0;
  justifyH_ = kLeftText;
  justifyV_ = kTopText;
  fb_.activePage = 0;
  fb_.visualPage = 0;
  fb_.touch();
}

// ---- Colours, styles and palette ----

void Graphics::setColor(int colour) { colour_ = Colour(colour); }

void Graphics::setFillStyle(int pattern, int colour) {
  if (pattern < kEmptyFill || pattern > kUserFill) return;
  fillPattern_ = pattern;
  fillColour_ = Colour(colour);
}

void Graphics::setFillPattern(const std::array<uint8_t, 8>& pattern, int colour) {
  userPattern_ = pattern;
  fillPattern_ = kUserFill;
  fillColour_ = Colour(colour);
}

void Graphics::setLineStyle(int style, uint16_t userPattern, int thickness) {
  if (style < kSolidLine || style > kUserBitLine) return;
  lineStyle_ = style;
  lineUserPattern_ = userPattern;
  thickness_ = thickness >= kThickWidth ? kThickWidth : 1;
}

void Graphics::setWriteMode(int mode) { writeMode_ = mode == kXorPut ? kXorPut : kCopyPut; }

void Graphics::setPalette(int reg, int value) {
  if (reg < 0 || reg >= kPaletteSize) return;
  paletteAsSet_[reg] = static_cast<uint8_t>(value & 0x3F);
  fb_.palette[reg] = paletteAsSet_[reg];
  fb_.touch();
}

void Graphics::setAllPalette(const std::array<uint8_t, kPaletteSize>& values) {
  for (int i = 0; i < kPaletteSize; ++i) paletteAsSet_[i] = values[i] & 0x3F;
  fb_.palette = paletteAsSet_;
  // Register 0 now shows its own value again.
  bkColour_ = 0;
  fb_.touch();
}

void Graphics::setBkColor(int colour) {
  bkColour_ = Colour(colour);
  fb_.palette[0] = paletteAsSet_[bkColour_];
  fb_.touch();
}

void Graphics::setPaletteState(const PaletteState& state) {
  for (int i = 0; i < kPaletteSize; ++i) {
    paletteAsSet_[i] = state.asSet[i] & 0x3F;
    fb_.palette[i] = state.shown[i] & 0x3F;
  }
  bkColour_ = Colour(state.bkColour);
  fb_.touch();
}

// ---- Pages and viewport ----

void Graphics::setActivePage(int page) {
  if (page >= 0 && page < kPageCount) fb_.activePage = page;
}

void Graphics::setVisualPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  fb_.visualPage = page;
  fb_.touch();
}

void Graphics::setViewport(int x1, int y1, int x2, int y2, bool clip) {
  // Corners off the screen are pulled onto it; an empty viewport is refused.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, getMaxX());
  y2 = std::min(y2, getMaxY());
  if (x1 > x2 || y1 > y2) return;
  viewport_ = {x1, y1, x2, y2, clip};
  cpX_ = cpY_ = 0;
}

void Graphics::clearViewport() {
  Page& page = fb_.active();
  for (int y = viewport_.y1; y <= viewport_.y2; ++y) {
    std::fill(page[y].begin() + viewport_.x1, page[y].begin() + viewport_.x2 + 1, 0);
  }
  cpX_ = cpY_ = 0;
  fb_.touch();
}

void Graphics::clearDevice() {
  for (auto& row : fb_.active()) row.fill(0);
  cpX_ = cpY_ = 0;
  fb_.touch();
}

Graphics::Rect Graphics::clipRect() const {
  if (viewport_.clip) return {viewport_.x1, viewport_.y1, viewport_.x2, viewport_.y2};
  return {0, 0, getMaxX(), getMaxY()};
}

// ---- Pixels ----

void Graphics::plot(int x, int y, int colour, int mode) {
  Rect clip = clipRect();
  if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return;
  uint8_t& pixel = fb_.active()[y][x];
  pixel = Combine(pixel, colour, mode);
}

void Graphics::putPixel(int x, int y, int colour) {
  plot(x + viewport_.x1, y + viewport_.y1, Colour(colour), kCopyPut);
  fb_.touch();
}

int Graphics::getPixel(int x, int y) const {
  x += viewport_.x1;
  y += viewport_.y1;
  if (!OnScreen(x, y)) return 0;
  return fb_.pages[fb_.activePage][y][x];
}

// ---- Lines and shapes ----

void Graphics::moveTo(int x, int y) {
  cpX_ = x;
  cpY_ = y;
}

void Graphics::drawPatternedLine(int x1, int y1, int x2, int y2, uint16_t pattern, int mode) {
  // Bresenham; both ends are drawn, the style pattern runs from (x1, y1).
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int step = 0;; ++step) {
    if (pattern & (0x8000 >> (step & 15))) plot(x1, y1, colour_, mode);
    if (x1 == x2 && y1 == y2) break;
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Graphics::drawLine(int x1, int y1, int x2, int y2, int mode) {
  uint16_t pattern = lineStyle_ == kUserBitLine ? lineUserPattern_ : kLinePatterns[lineStyle_];
  if (thickness_ == 1) {
    drawPatternedLine(x1, y1, x2, y2, pattern, mode);
    return;
  }
  // A thick line is three parallel lines side by side across its main axis.
  bool mostlyHorizontal = std::abs(x2 - x1) >= std::abs(y2 - y1);
  for (int offset = -1; offset <= 1; ++offset) {
    int ox = mostlyHorizontal ? 0 : offset, oy = mostlyHorizontal ? offset : 0;
    drawPatternedLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, pattern, mode);
  }
}

void Graphics::line(int x1, int y1, int x2, int y2) {
  int ox = viewport_.x1, oy = viewport_.y1;
  drawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, writeMode_);
  fb_.touch();
}

void Graphics::lineTo(int x, int y) {
  line(cpX_, cpY_, x, y);
  moveTo(x, y);
}

void Graphics::rectangle(int x1, int y1, int x2, int y2) {
  int ox = viewport_.x1, oy = viewport_.y1;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 += ox, x2 += ox, y1 += oy, y2 += oy;
  // The sides leave out the corners so that no pixel is drawn twice: an XOR
  // rectangle then keeps its corners and a second one removes it exactly.
  drawLine(x1, y1, x2, y1, writeMode_);
  if (y2 > y1) drawLine(x1, y2, x2, y2, writeMode_);
  if (y2 - y1 > 1) {
    drawLine(x1, y1 + 1, x1, y2 - 1, writeMode_);
    if (x2 > x1) drawLine(x2, y1 + 1, x2, y2 - 1, writeMode_);
  }
  fb_.touch();
}

void Graphics::drawArc(int cx, int cy, int startAngle, int endAngle, int rx, int ry) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  // The arc runs counter-clockwise from the start angle; a span of a full
  // turn or more is the whole ellipse.
  int from = ((startAngle % 360) + 360) % 360;
  int span = endAngle - startAngle;
  bool whole = span >= 360 || span <= -360;
  span = ((span % 360) + 360) % 360;
  if (span == 0 && endAngle != startAngle) whole = true;
  auto inArc = [&](int dx, int dy) {
    if (whole) return true;
    // The angle of the point on the ellipse's parameter circle; screen y grows
    // downward, so north is 90 degrees.
    double angle = portable::Atan2(-double(dy) * rx, double(dx) * ry) * 180.0 / std::numbers::pi;
    double offset = std::fmod(angle - from + 720.0, 360.0);
    return offset <= span + 1e-9 || offset >= 360.0 - 1e-9;
  };
  auto plotQuadrants = [&](int x, int y) {
    const int points[4][2] = {{x, y}, {-x, y}, {x, -y}, {-x, -y}};
    for (const auto& p : points) {
      if (inArc(p[0], p[1])) plot(cx + p[0], cy + p[1], colour_, kCopyPut);
    }
  };
  // Midpoint ellipse: first the part where the curve is flatter than 45
  // degrees, stepping x, then the steep part, stepping y.
  const double a2 = double(rx) * rx, b2 = double(ry) * ry;
  int x = 0, y = ry;
  double decision = b2 - a2 * ry + a2 / 4;
  while (b2 * x < a2 * y) {
    plotQuadrants(x, y);
    ++x;
    if (decision < 0) {
      decision += b2 * (2 * x + 1);
    } else {
      --y;
      decision += b2 * (2 * x + 1) - 2 * a2 * y;
    }
  }
  decision = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
  while (y >= 0) {
    plotQuadrants(x, y);
    --y;
    if (decision > 0) {
      decision += a2 * (1 - 2 * y);
    } else {
      ++x;
      decision += b2 * 2 * x + a2 * (1 - 2 * y);
    }
  }
  // A flat ellipse is a horizontal line: the steep part never reaches its ends.
  for (; x <= rx && ry == 0; ++x) plotQuadrants(x, 0);
}

void Graphics::ellipse(int x, int y, int startAngle, int endAngle, int rx, int ry) {
  drawArc(x + viewport_.x1, y + viewport_.y1, startAngle, endAngle, rx, ry);
  fb_.touch();
}

void Graphics::circle(int x, int y, int r) {
  int ry = (std::abs(r) * kAspectX + kAspectY / 2) / kAspectY;
  drawArc(x + viewport_.x1, y + viewport_.y1, 0, 360, r, ry);
  fb_.touch();
}

// ---- Fills ----

int Graphics::fillColourAt(int x, int y) const {
  if (fillPattern_ == kEmptyFill) return 0;
  if (fillPattern_ == kSolidFill) return fillColour_;
  const Pattern& rows = fillPattern_ == kUserFill ? userPattern_ : kFillPatterns[fillPattern_];
  // The pattern is tied to the screen, not to the shape, so neighbouring
  // fills line up. Clear bits take the background colour.
  return (rows[y & 7] >> (7 - (x & 7))) & 1 ? fillColour_ : 0;
}

void Graphics::fillRect(Rect r) {
  Rect clip = clipRect();
  r = {std::max(r.x1, clip.x1), std::max(r.y1, clip.y1), std::min(r.x2, clip.x2),
       std::min(r.y2, clip.y2)};
  Page& page = fb_.active();
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) page[y][x] = static_cast<uint8_t>(fillColourAt(x, y));
  }
}

void Graphics::bar(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int ox = viewport_.x1, oy = viewport_.y1;
  fillRect({x1 + ox, y1 + oy, x2 + ox, y2 + oy});
  fb_.touch();
}

void Graphics::floodFill(int x, int y, int borderColour) {
  fb_.touch();
  Rect clip = clipRect();
  x += viewport_.x1;
  y += viewport_.y1;
  borderColour = Colour(borderColour);
  Page& page = fb_.active();
  if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return;
  if (page[y][x] == borderColour) return;
  // Mark the region first and paint it afterwards: a patterned fill puts
  // back colours that the region test must not see, and "already filled"
  // cannot be told from the pixels when the pattern has clear bits.
  const int width = clip.x2 - clip.x1 + 1;
  std::vector<bool> inside(size_t(width) * (clip.y2 - clip.y1 + 1), false);
  auto index = [&](int px, int py) { return size_t(py - clip.y1) * width + (px - clip.x1); };
  std::vector<std::pair<int, int>> pending{{x, y}};
  inside[index(x, y)] = true;
  while (!pending.empty()) {
    auto [px, py] = pending.back();
    pending.pop_back();
    const std::pair<int, int> neighbours[4] = {
        {px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
    for (auto [nx, ny] : neighbours) {
      if (nx < clip.x1 || nx > clip.x2 || ny < clip.y1 || ny > clip.y2) continue;
      if (inside[index(nx, ny)] || page[ny][nx] == borderColour) continue;
      inside[index(nx, ny)] = true;
      pending.push_back({nx, ny});
    }
  }
  for (int py = clip.y1; py <= clip.y2; ++py) {
    for (int px = clip.x1; px <= clip.x2; ++px) {
      if (inside[index(px, py)]) page[py][px] = static_cast<uint8_t>(fillColourAt(px, py));
    }
  }
}

// ---- Text ----

void Graphics::setTextStyle(int font, int direction, int size) {
  font_ = font == kTriplexFont ? kTriplexFont : kDefaultFont;
  // Text is always laid out horizontally; the direction is only kept.
  textDirection_ = direction;
  textSize_ = std::clamp(size, 1, 10);
}

void Graphics::setTextJustify(int horiz, int vert) {
  justifyH_ = std::clamp(horiz, int(kLeftText), int(kRightText));
  justifyV_ = std::clamp(vert, int(kBottomText), int(kTopText));
}

int Graphics::textWidth(std::string_view text) const {
  if (font_ == kDefaultFont) return kFont8x8Size * textSize_ * static_cast<int>(text.size());
  int units = 0;
  for (char c : text) {
    if (const TriplexGlyph* glyph = TriplexGlyphFor(static_cast<uint8_t>(c)))
      units += glyph->advance();
  }
  return static_cast<int>(std::lround(units * TriplexScale(textSize_)));
}

int Graphics::textHeight(std::string_view) const {
  if (font_ == kDefaultFont) return kFont8x8Size * textSize_;
  return static_cast<int>(std::lround(kTriplexCapHeight * TriplexScale(textSize_)));
}

void Graphics::drawDefaultText(int left, int top, std::string_view text) {
  const int n = textSize_;
  for (char c : text) {
    const Glyph8x8& glyph = Font8x8Glyph(static_cast<uint8_t>(c));
    for (int row = 0; row < kFont8x8Size; ++row) {
      for (int col = 0; col < kFont8x8Size; ++col) {
        if (!((glyph[row] >> (7 - col)) & 1)) continue;
        for (int dy = 0; dy < n; ++dy) {
          for (int dx = 0; dx < n; ++dx)
            plot(left + col * n + dx, top + row * n + dy, colour_, kCopyPut);
        }
      }
    }
    left += kFont8x8Size * n;
  }
}

void Graphics::drawTriplexText(int left, int capTop, std::string_view text) {
  const double scale = TriplexScale(textSize_);
  auto pixel = [scale](double units) { return static_cast<int>(std::lround(units * scale)); };
  int pen = 0;  // font units from the left edge of the text
  for (char c : text) {
    const TriplexGlyph* glyph = TriplexGlyphFor(static_cast<uint8_t>(c));
    if (!glyph) continue;
    for (const auto& stroke : glyph->strokes) {
      int lastX = 0, lastY = 0;
      for (size_t i = 0; i < stroke.size(); ++i) {
        int px = left + pixel(pen + stroke[i].x - glyph->left);
        int py = capTop + pixel(stroke[i].y - kTriplexCapTop);
        if (i == 0) {
          plot(px, py, colour_, kCopyPut);
        } else {
          drawPatternedLine(lastX, lastY, px, py, 0xFFFF, kCopyPut);
        }
        lastX = px;
        lastY = py;
      }
    }
    pen += glyph->advance();
  }
}

void Graphics::outTextXY(int x, int y, std::string_view text) {
  const int width = textWidth(text), height = textHeight(text);
  int left = x + viewport_.x1, top = y + viewport_.y1;
  // Right: the text ends just before x. Bottom: the default font's cells end
  // on y; the triplex baseline (the foot of the capitals) lies on y.
  if (justifyH_ == kCenterText) left -= width / 2;
  if (justifyH_ == kRightText) left -= width;
  if (justifyV_ == kVCenterText) top -= height / 2;
  if (justifyV_ == kBottomText) top -= font_ == kDefaultFont ? height - 1 : height;
  if (font_ == kDefaultFont) {
    drawDefaultText(left, top, text);
  } else {
    drawTriplexText(left, top, text);
  }
  fb_.touch();
}

void Graphics::outText(std::string_view text) {
  outTextXY(cpX_, cpY_, text);
  if (justifyH_ == kLeftText) cpX_ += textWidth(text);
}

// ---- Screen blocks ----

size_t Graphics::imageSize(int x1, int y1, int x2, int y2) {
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  return 4 + size_t(height) * 4 * BytesPerPlaneRow(width) + 2;
}

Block Graphics::getImage(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  const int rowBytes = BytesPerPlaneRow(width);
  Block block(imageSize(x1, y1, x2, y2), 0);
  block[0] = static_cast<uint8_t>((width - 1) & 0xFF);
  block[1] = static_cast<uint8_t>((width - 1) >> 8);
  block[2] = static_cast<uint8_t>((height - 1) & 0xFF);
  block[3] = static_cast<uint8_t>((height - 1) >> 8);
  const Page& page = fb_.pages[fb_.activePage];
  for (int row = 0; row < height; ++row) {
    uint8_t* planes = &block[4 + size_t(row) * 4 * rowBytes];
    for (int col = 0; col < width; ++col) {
      int sx = x1 + col + viewport_.x1, sy = y1 + row + viewport_.y1;
      int colour = OnScreen(sx, sy) ? page[sy][sx] : 0;
      uint8_t bit = static_cast<uint8_t>(0x80 >> (col & 7));
      for (int plane = 0; plane < 4; ++plane) {
        if ((colour >> plane) & 1) planes[plane * rowBytes + col / 8] |= bit;
      }
    }
  }
  return block;
}

void Graphics::putImage(int x, int y, const Block& block, int mode) {
  fb_.touch();
  if (block.size() < 4) return;
  const int width = (block[0] | block[1] << 8) + 1, height = (block[2] | block[3] << 8) + 1;
  const int rowBytes = BytesPerPlaneRow(width);
  if (block.size() < 4 + size_t(height) * 4 * rowBytes) return;
  for (int row = 0; row < height; ++row) {
    const uint8_t* planes = &block[4 + size_t(row) * 4 * rowBytes];
    for (int col = 0; col < width; ++col) {
      uint8_t bit = static_cast<uint8_t>(0x80 >> (col & 7));
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        if (planes[plane * rowBytes + col / 8] & bit) colour |= 1 << plane;
      }
      plot(x + col + viewport_.x1, y + row + viewport_.y1, colour, mode);
    }
  }
}

}  // namespace tw
