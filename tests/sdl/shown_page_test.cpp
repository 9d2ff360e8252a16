// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/sdl/shown_page.h"

#include <gtest/gtest.h>

#include <memory>

namespace tw {
namespace {

using Spans = std::vector<RowSpan>;
const Spans kEveryRow = {{0, kScreenHeight}};

// Only what the window would show counts: a redraw in place, drawing on the
// hidden page or showing an identical page asks for no rows; a pixel, a
// palette register or a different visible page does.
TEST(ShownPage, OnlyADifferentPictureNeedsAFrame) {
  auto fb = std::make_unique<Framebuffer>();
  ShownPage shown;
  EXPECT_EQ(shown.takeChangedRows(*fb), kEveryRow);  // nothing shown yet
  EXPECT_EQ(shown.takeChangedRows(*fb), Spans{});

  fb->pages[0][100][200] = 14;
  EXPECT_EQ(shown.takeChangedRows(*fb), (Spans{{100, 1}}));
  fb->pages[0][100][200] = 14;  // the same pixel put again
  EXPECT_EQ(shown.takeChangedRows(*fb), Spans{});

  fb->pages[1][5][5] = 3;  // the hidden page
  EXPECT_EQ(shown.takeChangedRows(*fb), Spans{});

  fb->palette[1] = 9;
  EXPECT_EQ(shown.takeChangedRows(*fb), kEveryRow);

  fb->pages[1] = fb->pages[0];
  fb->visualPage = 1;  // the same picture on the other page
  EXPECT_EQ(shown.takeChangedRows(*fb), Spans{});
  fb->pages[1][349][639] = 7;
  EXPECT_EQ(shown.takeChangedRows(*fb), (Spans{{349, 1}}));
  fb->visualPage = 0;
  EXPECT_EQ(shown.takeChangedRows(*fb), (Spans{{349, 1}}));
}

// Changed rows come in runs from the top; runs with only a few unchanged
// rows between them are one, farther ones stay apart. A palette change
// gives every row even when no pixel changed, and a forgotten picture
// (a texture made again) is drawn whole.
TEST(ShownPage, ChangedRowsComeInRuns) {
  const int gap = ShownPage::kJoinGap;
  struct Case {
    const char* what;
    std::vector<int> rows;  // rows given a new pixel
    Spans expected;
  };
  const Case cases[] = {
      {"one row", {7}, {{7, 1}}},
      {"top and bottom rows", {0, 349}, {{0, 1}, {349, 1}}},
      {"neighbours", {10, 11, 12}, {{10, 3}}},
      {"a short gap is joined", {10, 11 + gap}, {{10, gap + 2}}},
      {"a longer gap is not", {10, 12 + gap}, {{10, 1}, {12 + gap, 1}}},
      {"three runs", {0, 1, 100, 200, 201}, {{0, 2}, {100, 1}, {200, 2}}},
  };
  for (const Case& c : cases) {
    auto fb = std::make_unique<Framebuffer>();
    ShownPage shown;
    shown.takeChangedRows(*fb);
    for (int y : c.rows) fb->pages[0][y][y % kScreenWidth] ^= 5;
    EXPECT_EQ(shown.takeChangedRows(*fb), c.expected) << c.what;
    EXPECT_EQ(shown.takeChangedRows(*fb), Spans{}) << c.what;  // now shown

    fb->palette[3] = 20;
    EXPECT_EQ(shown.takeChangedRows(*fb), kEveryRow) << c.what;
    shown.forget();
    EXPECT_EQ(shown.takeChangedRows(*fb), kEveryRow) << c.what;
  }
}

}  // namespace
}  // namespace tw
