// Part of Tarnwick, under the MIT licence (see LICENSE).
// make_bezel: turns the depth finder's bezel, drawn as a text picture, into
// the screen block the game draws in its right-hand panel (tklcd.pic).
//
//   make_bezel <source dir> <output .pic> [preview .png]
//
// <source dir>/tklcd.txt holds, one a line (# starts a comment):
//   at X Y                    where the game draws the block's top left
//   window X1 Y1 X2 Y2        the recorder's window, which must be one colour
//   key C N [words]           character C stands for palette colour N
//   picture                   every following line is one row of pixels
// All rows are as long as the first. The preview shows the block in place
// on the panel's light grey, in the standard palette, with stand-ins for
// the ON and OFF buttons that the game draws over it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/png.h"
#include "text_picture.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// The most the game reads from the file.
constexpr size_t kMaxBlockBytes = 32000;
constexpr int kPanelColour = 7;

struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

struct Bezel : TextPicture<int> {
  int x = 0, y = 0;
  Rect window;
};

Bezel ReadBezel(const fs::path& path) {
  Bezel bezel;
  ReadTextPicture<int>(
      path, bezel, [&](const std::string& word, std::istringstream& in, const PictureError& fail) {
        if (word == "at") {
          if (!(in >> bezel.x >> bezel.y)) throw fail("at X Y");
        } else if (word == "window") {
          Rect& w = bezel.window;
          if (!(in >> w.x1 >> w.y1 >> w.x2 >> w.y2)) throw fail("window X1 Y1 X2 Y2");
        } else if (word == "key") {
          std::string c;
          int colour;
          if (!(in >> c >> colour) || c.size() != 1 || colour < 0 || colour > 15)
            throw fail("key C N, N a colour 0..15");
          bezel.keys[c[0]] = colour;
        } else {
          return false;
        }
        return true;
      });
  return bezel;
}

// The window must lie inside the picture and show one colour only, so the
// recorder's drawing starts from a plain screen.
void CheckWindow(const Bezel& b) {
  const Rect& w = b.window;
  const int x1 = w.x1 - b.x, y1 = w.y1 - b.y, x2 = w.x2 - b.x, y2 = w.y2 - b.y;
  if (x1 < 0 || y1 < 0 || x2 >= b.width() || y2 >= b.height() || x1 > x2 || y1 > y2)
    throw std::runtime_error("the window is not inside the picture");
  const char plain = b.rows[y1][x1];
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (b.rows[y][x] != plain)
        throw std::runtime_error("the window is not plain at (" + std::to_string(x + b.x) + ", " +
                                 std::to_string(y + b.y) + ")");
}

void Paint(const Bezel& b, Graphics& gfx, int left, int top) {
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) gfx.putPixel(left + x, top + y, b.keys.at(b.rows[y][x]));
}

// A plain raised button with its label, where the game puts its own.
void PreviewButton(Graphics& gfx, int x1, int y1, int x2, int y2, const char* label) {
  gfx.setFillStyle(kSolidFill, kPanelColour);
  gfx.bar(x1, y1, x2, y2);
  gfx.setColor(15);
  gfx.line(x1, y1, x2, y1);
  gfx.line(x1, y1, x1, y2);
  gfx.setColor(8);
  gfx.line(x1, y2, x2, y2);
  gfx.line(x2, y1, x2, y2);
  gfx.setColor(0);
  gfx.setTextJustify(kCenterText, kVCenterText);
  gfx.outTextXY((x1 + x2) / 2 + 1, (y1 + y2) / 2 + 1, label);
  gfx.setTextJustify(kLeftText, kTopText);
}

bool WriteFile(const fs::path& path, const Block& block) {
  const fs::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary);
    if (!out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size())))
      return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  return !ec;
}

}  // namespace
}  // namespace tw

int main(int argc, char** argv) {
  using namespace tw;
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: make_bezel <source dir> <output .pic> [preview .png]\n";
    return 2;
  }
  Bezel bezel;
  try {
    bezel = ReadBezel(fs::path(argv[1]) / "tklcd.txt");
    CheckWindow(bezel);
  } catch (const std::exception& e) {
    std::cerr << "make_bezel: " << e.what() << "\n";
    return 1;
  }
  auto fb = std::make_unique<Framebuffer>();
  Graphics gfx(*fb);
  gfx.graphDefaults();
  Paint(bezel, gfx, 0, 0);
  const Block block = gfx.getImage(0, 0, bezel.width() - 1, bezel.height() - 1);
  if (block.size() > kMaxBlockBytes) {
    std::cerr << "make_bezel: the block is " << block.size() << " bytes, more than "
              << kMaxBlockBytes << "\n";
    return 1;
  }
  if (!WriteFile(argv[2], block)) {
    std::cerr << "make_bezel: cannot write " << argv[2] << "\n";
    return 1;
  }
  if (argc == 4) {
    gfx.clearDevice();
    gfx.setFillStyle(kSolidFill, kPanelColour);
    gfx.bar(kScreenWidth - 113, 0, kScreenWidth - 1, kScreenHeight - 13);
    gfx.putImage(bezel.x, bezel.y, block, kCopyPut);
    PreviewButton(gfx, 549, 180, 577, 200, "ON");
    PreviewButton(gfx, 588, 180, 616, 200, "OFF");
    if (!WriteScreenshotPng(argv[3], *fb)) {
      std::cerr << "make_bezel: cannot write " << argv[3] << "\n";
      return 1;
    }
  }
  return 0;
}
