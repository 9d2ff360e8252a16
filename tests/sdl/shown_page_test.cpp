#include "platform/sdl/shown_page.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

// Only what the window would show counts: a redraw in place, drawing on the
// hidden page or showing an identical page asks for no frame; a pixel, a
// palette register or a different visible page does.
TEST(ShownPage, OnlyADifferentPictureNeedsAFrame) {
  auto fb = std::make_unique<Framebuffer>();
  ShownPage shown;
  EXPECT_TRUE(shown.takeIfDifferent(*fb));  // nothing shown yet
  EXPECT_FALSE(shown.takeIfDifferent(*fb));

  fb->pages[0][100][200] = 14;
  EXPECT_TRUE(shown.takeIfDifferent(*fb));
  fb->pages[0][100][200] = 14;  // the same pixel put again
  EXPECT_FALSE(shown.takeIfDifferent(*fb));

  fb->pages[1][5][5] = 3;  // the hidden page
  EXPECT_FALSE(shown.takeIfDifferent(*fb));

  fb->palette[1] = 9;
  EXPECT_TRUE(shown.takeIfDifferent(*fb));

  fb->pages[1] = fb->pages[0];
  fb->visualPage = 1;  // the same picture on the other page
  EXPECT_FALSE(shown.takeIfDifferent(*fb));
  fb->pages[1][349][639] = 7;
  EXPECT_TRUE(shown.takeIfDifferent(*fb));
  fb->visualPage = 0;
  EXPECT_TRUE(shown.takeIfDifferent(*fb));
}

}  // namespace
}  // namespace tw
