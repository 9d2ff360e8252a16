// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <memory>
#include <vector>

#include "headless_rig.h"

namespace tw {
namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  Rgb at(int x, int y) const {
    size_t i = (size_t(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Decoded DecodePng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);  // stored as plain RGB
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return {};
  out.width = int(image.width);
  out.height = int(image.height);
  return out;
}

// A page with something on it: a few colours, a changed palette register and
// the other page shown, so the picture must come from the visible page
// through the palette.
std::unique_ptr<Framebuffer> SamplePicture() {
  auto fb = std::make_unique<Framebuffer>();
  fb->visualPage = 1;
  fb->pages[1][0][0] = 15;
  fb->pages[1][349][639] = 4;
  fb->pages[1][100][200] = 1;
  fb->palette[1] = 0x3c;
  // A line on the hidden page must not show.
  for (int x = 0; x < 640; ++x) fb->pages[0][10][x] = 14;
  return fb;
}

bool SameRgb(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(ScreenshotPng, DecodesToTheVisiblePageThroughThePalette) {
  ScratchDir dir;
  auto fb = SamplePicture();
  ASSERT_TRUE(WriteScreenshotPng(dir.file("shot.png"), *fb));
  Decoded png = DecodePng(dir.file("shot.png"));
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 350);
  EXPECT_TRUE(SameRgb(png.at(0, 0), PaletteValueToRgb(fb->palette[15])));
  EXPECT_TRUE(SameRgb(png.at(639, 349), PaletteValueToRgb(fb->palette[4])));
  EXPECT_TRUE(SameRgb(png.at(200, 100), PaletteValueToRgb(fb->palette[1])));
  EXPECT_TRUE(SameRgb(png.at(5, 10), PaletteValueToRgb(fb->palette[0])));
  EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png.tmp")));
}

TEST(ScreenshotPng, EqualPagesGiveByteIdenticalFiles) {
  ScratchDir dir;
  auto a = SamplePicture();
  auto b = SamplePicture();
  ASSERT_TRUE(WriteScreenshotPng(dir.file("a.png"), *a));
  ASSERT_TRUE(WriteScreenshotPng(dir.file("b.png"), *b));
  std::string bytesA = ReadWholeFile(dir.file("a.png"));
  EXPECT_FALSE(bytesA.empty());
  EXPECT_EQ(bytesA, ReadWholeFile(dir.file("b.png")));

  b->pages[1][200][300] = 2;
  ASSERT_TRUE(WriteScreenshotPng(dir.file("b.png"), *b));  // replaces the file
  EXPECT_NE(bytesA, ReadWholeFile(dir.file("b.png")));
}

TEST(ScreenshotPng, UnwritablePlaceFailsWithoutLeavingATemporaryFile) {
  ScratchDir dir;
  auto fb = std::make_unique<Framebuffer>();
  EXPECT_FALSE(WriteScreenshotPng(dir.file("no/such/dir/shot.png"), *fb));
  // A directory in the way of the rename: the temporary file is cleaned up.
  std::filesystem::create_directories(std::filesystem::path(dir.file("taken.png")) / "inside");
  EXPECT_FALSE(WriteScreenshotPng(dir.file("taken.png"), *fb));
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(dir.file("taken.png")).parent_path()))
    EXPECT_EQ(entry.path().filename().string().find("taken.png.tmp"), std::string::npos);
}

}  // namespace
}  // namespace tw
