// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/png.h"

#include <png.h>

#include <string>
#include <vector>

#include "platform/files.h"

namespace tw {

namespace {

// The visible page through the palette, as 8-bit RGB rows.
std::vector<uint8_t> VisibleRgb(const Framebuffer& fb) {
  std::vector<uint32_t> argb(size_t(kScreenWidth) * kScreenHeight);
  VisiblePageToArgb(fb, argb.data());
  std::vector<uint8_t> rgb(argb.size() * 3);
  for (size_t i = 0; i < argb.size(); ++i) {
    rgb[3 * i] = uint8_t(argb[i] >> 16);
    rgb[3 * i + 1] = uint8_t(argb[i] >> 8);
    rgb[3 * i + 2] = uint8_t(argb[i]);
  }
  return rgb;
}

void AppendToString(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp, so nothing with a destructor may live in
// this function (nor a Status): the rows and the output are the caller's.
bool EncodeRgb(std::string* out, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, &AppendToString, &NoFlush);
  // No time stamp or other varying chunk: equal pages give equal files.
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Status WriteScreenshotPng(const std::string& path, const Framebuffer& fb) {
  std::vector<uint8_t> rgb = VisibleRgb(fb);
  std::vector<png_bytep> rows(kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) rows[y] = rgb.data() + size_t(y) * kScreenWidth * 3;

  // Made in memory and put in place whole, so an existing picture is only
  // replaced by a complete one.
  std::string bytes;
  if (!EncodeRgb(&bytes, rows.data())) return Fail("cannot make the picture for " + path);
  return ReplaceFileContent(path, bytes);
}

}  // namespace tw
