// Part of Tarnwick, under the MIT licence (see LICENSE).
// make_icon: turns the program's icon, drawn as a text picture, into PNG
// files for the desktop's icon theme.
//
//   make_icon <source file> <output dir> <size>...
//
// writes <output dir>/<size>x<size>/apps/tarnwick.png for each size, every
// picture pixel a square of whole output pixels (each size must be a whole
// multiple of the picture's). The source holds, one a line (# starts a
// comment):
//   key C N [words]     character C stands for palette colour N (0..15)
//   clear C             character C stands for a transparent pixel
//   picture             every following line is one row of pixels
// The picture is square.
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "text_picture.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// A key of nullopt is a transparent pixel.
struct Icon : TextPicture<std::optional<Rgb>> {
  int size() const { return height(); }
};

Icon ReadIcon(const fs::path& path) {
  Icon icon;
  ReadTextPicture<std::optional<Rgb>>(
      path, icon, [&](const std::string& word, std::istringstream& in, const PictureError& fail) {
        std::string c;
        if (word == "key") {
          int colour;
          if (!(in >> c >> colour) || c.size() != 1 || colour < 0 || colour >= kPaletteSize)
            throw fail("key C N, N a colour 0..15");
          icon.keys[c[0]] = PaletteValueToRgb(kStandardPalette[colour]);
        } else if (word == "clear") {
          if (!(in >> c) || c.size() != 1) throw fail("clear C");
          icon.keys[c[0]] = std::nullopt;
        } else {
          return false;
        }
        return true;
      });
  if (icon.width() != icon.size())
    throw std::runtime_error(path.string() + ": the picture is not square");
  return icon;
}

// The icon enlarged `factor` times as 8-bit RGBA rows.
std::vector<uint8_t> Enlarged(const Icon& icon, int factor) {
  const int side = icon.size() * factor;
  std::vector<uint8_t> rgba(size_t(side) * side * 4, 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const std::optional<Rgb>& colour = icon.keys.at(icon.rows[y / factor][x / factor]);
      if (!colour) continue;
      uint8_t* p = &rgba[(size_t(y) * side + x) * 4];
      p[0] = colour->r;
      p[1] = colour->g;
      p[2] = colour->b;
      p[3] = 255;
    }
  }
  return rgba;
}

bool WritePng(const fs::path& path, int side, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(side);
  image.height = png_uint_32(side);
  image.format = PNG_FORMAT_RGBA;
  const fs::path temporary = path.string() + ".new";
  if (!png_image_write_to_file(&image, temporary.c_str(), 0, rgba.data(), 0, nullptr)) return false;
  std::error_code ec;
  fs::rename(temporary, path, ec);
  return !ec;
}

}  // namespace
}  // namespace tw

int main(int argc, char** argv) {
  using namespace tw;
  if (argc < 4) {
    std::cerr << "usage: make_icon <source file> <output dir> <size>...\n";
    return 2;
  }
  Icon icon;
  try {
    icon = ReadIcon(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "make_icon: " << e.what() << "\n";
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int side = std::atoi(argv[i]);
    if (side <= 0 || side % icon.size() != 0) {
      std::cerr << "make_icon: " << argv[i] << " is not a whole multiple of " << icon.size()
                << "\n";
      return 2;
    }
    const std::string name = std::to_string(side) + "x" + std::to_string(side);
    const fs::path dir = fs::path(argv[2]) / name / "apps";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!WritePng(dir / "tarnwick.png", side, Enlarged(icon, side / icon.size()))) {
      std::cerr << "make_icon: cannot write " << (dir / "tarnwick.png").string() << "\n";
      return 1;
    }
  }
  return 0;
}
