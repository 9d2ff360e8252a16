// Part of Tarnwick, under the MIT licence (see LICENSE).
// The window's page texture kept up to date row by row, read back from the
// window itself: after each kind of change the window must show exactly the
// visible page. Runs on SDL's dummy video driver and software renderer, with
// a window of the page's own size, so each window pixel is one page pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_screen.h"

namespace tw {
namespace {

// Empty when the pictures are the same, else how many pixels differ and the
// first of them.
std::string Difference(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& want) {
  size_t count = 0, first = 0;
  for (size_t i = shown.size(); i-- > 0;)
    if (shown[i] != want[i]) ++count, first = i;
  if (count == 0) return "";
  char text[120];
  std::snprintf(text, sizeof text, "%zu pixels differ, the first at %zu,%zu: %08X for %08X", count,
                first % kScreenWidth, first / kScreenWidth, unsigned(shown[first]),
                unsigned(want[first]));
  return text;
}

class ScreenUpload : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlOptions options;
    options.settings.scale = 1;
    options.settings.squarePixels = true;
    auto created = SdlScreen::create(options);
    ASSERT_TRUE(created) << created.reason();
    screen = std::move(created).value();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(screen->window()), &w, &h);
    ASSERT_EQ(w, kScreenWidth);
    ASSERT_EQ(h, kScreenHeight);
    for (Page& page : fb->pages)
      for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) page[y][x] = uint8_t((x / 5 + y) % kPaletteSize);
  }
  void TearDown() override {
    screen.reset();
    SDL_Quit();
  }

  // Uploads and renders the page, then reads the window back.
  std::vector<uint32_t> shown(bool expectUpload = true) {
    EXPECT_EQ(screen->upload(*fb), expectUpload);
    screen->render();
    std::vector<uint32_t> pixels(size_t(kScreenWidth) * kScreenHeight);
    EXPECT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(screen->window()), nullptr,
                                   SDL_PIXELFORMAT_ARGB8888, pixels.data(), kScreenWidth * 4),
              0)
        << SDL_GetError();
    return pixels;
  }
  std::vector<uint32_t> expected() const {
    std::vector<uint32_t> pixels(size_t(kScreenWidth) * kScreenHeight);
    VisiblePageToArgb(*fb, pixels.data());
    return pixels;
  }

  std::unique_ptr<Framebuffer> fb = std::make_unique<Framebuffer>();
  std::unique_ptr<SdlScreen> screen;
};

TEST_F(ScreenUpload, TheWindowShowsThePageAfterEveryKindOfChange) {
  EXPECT_EQ(Difference(shown(), expected()), "") << "the first present";

  // Scattered rows, one of them on each edge, and a run of rows.
  for (int y : {0, 1, 57, 58, 59, 200, 349}) fb->pages[0][y][(y * 11) % kScreenWidth] = 15;
  for (int y = 300; y < 320; ++y) fb->pages[0][y][y] = 12;
  EXPECT_EQ(Difference(shown(), expected()), "") << "a few rows drawn";

  fb->palette[15] = 36;
  fb->palette[0] = 1;
  EXPECT_EQ(Difference(shown(), expected()), "") << "the palette changed";

  fb->pages[1][100][100] = 9;
  fb->visualPage = 1;
  EXPECT_EQ(Difference(shown(), expected()), "") << "the other page shown";

  fb->pages[1][100][100] = 9;  // put again: the window already shows it
  EXPECT_EQ(Difference(shown(false), expected()), "") << "nothing new";

  screen->recreateTextures();
  EXPECT_EQ(Difference(shown(), expected()), "") << "the textures made again";
}

}  // namespace
}  // namespace tw
