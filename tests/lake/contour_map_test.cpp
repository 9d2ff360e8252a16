// Part of Tarnwick, under the MIT licence (see LICENSE).
// The contour map: squares by depth, the blinking boat and flag, the way it
// closes and what it costs.
#include "lake/contour_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lake/lake_fixture.h"
#include "lake/map_view.h"

namespace tw::testing {
namespace {

constexpr int kBlack = 0, kLightGreen = 10, kYellow = 14;

// A lake whose depths run through every value, the clock running; every
// pause of the game keeps a copy of the screen.
struct Contour {
  explicit Contour(const std::string& script) : lake(script) {
    lake.load(MapSketch('R'));
    GameState& s = state();
    for (int c = 0; c < kMapColumns; ++c)
      for (int r = 0; r < kMapRows; ++r)
        s.lake.depthGrid[c][r] = static_cast<uint8_t>((c + r) % 21);
    s.boat.column = 40;
    s.boat.row = 20;
    s.lake.flagColumn = 10;
    s.lake.flagRow = 5;
    s.tournament.clockStopped = false;
    lake.backend.onWait = [this] { seen.push_back(std::make_unique<Page>(page())); };
  }
  Game& g() { return lake.game; }
  GameState& state() { return lake.game.state; }
  const Page& page() const { return lake.platform.fb.visible(); }
  // A pixel of the cell's square that no later square covers.
  static int SquarePixel(const Page& page, int column, int row) {
    return page[16 + 4 * row][11 + 4 * column];
  }

  LakeGame lake;
  std::vector<std::unique_ptr<Page>> seen;
};

TEST(ContourMap, ColoursByDepth) {
  struct Band {
    int from, to, colour;
  };
  const Band bands[] = {{0, 0, 6}, {1, 3, 11}, {4, 6, 3}, {7, 9, 2}, {10, 14, 9}, {15, 20, 1}};
  for (const Band& b : bands)
    for (int depth = b.from; depth <= b.to; ++depth)
      EXPECT_EQ(DepthColour(depth), b.colour) << depth;
}

TEST(ContourMap, DrawsEveryCellAndBlinksTheBoatAndTheFlag) {
  Contour map("wait 600\nkey Space\n");
  GameState& s = map.state();
  s.lake.lakeName = "Sallow Reach";
  ShowContourMap(map.g());
  ASSERT_GE(map.seen.size(), 2u);
  const Page& lit = *map.seen[0];   // during the 200 ms with the squares lit
  const Page& dark = *map.seen[1];  // and the 50 ms with them dark
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) {
      if ((c == 40 && r == 20) || (c == 10 && r == 5)) continue;
      ASSERT_EQ(Contour::SquarePixel(lit, c, r), DepthColour(s.lake.depthGrid[c][r]))
          << c << ", " << r;
    }
  EXPECT_EQ(Contour::SquarePixel(lit, 40, 20), kLightGreen);
  EXPECT_EQ(Contour::SquarePixel(lit, 10, 5), kYellow);
  EXPECT_EQ(Contour::SquarePixel(dark, 40, 20), kBlack);
  EXPECT_EQ(Contour::SquarePixel(dark, 10, 5), kBlack);
  // Black panel, yellow frame; the title below the lake.
  EXPECT_EQ(lit[10][5], kBlack);
  EXPECT_EQ(lit[12][8], kYellow);
  int title = 0;
  for (int y = 138; y < 146; ++y)
    for (int x = 30; x < 280; ++x) title += lit[y][x] == 15;
  EXPECT_GT(title, 100);
}

TEST(ContourMap, TheFlagWinsTheEdgeItSharesWithTheBoat) {
  Contour map("wait 100\nkey Space\n");
  GameState& s = map.state();
  s.boat.column = s.lake.flagColumn + 1;
  s.boat.row = s.lake.flagRow;
  ShowContourMap(map.g());
  ASSERT_FALSE(map.seen.empty());
  const Page& lit = *map.seen[0];
  const int sharedX = 10 + 4 * s.boat.column, y = 15 + 4 * s.boat.row;
  EXPECT_EQ(lit[y + 2][sharedX], kYellow);
  EXPECT_EQ(lit[y + 2][sharedX + 1], kLightGreen);
}

TEST(ContourMap, CostsFifteenSecondsAnOpeningAndClosesOnAClick) {
  Contour map("wait 300\nkey m\nwait 300\nclick 200 100\n");
  GameState& s = map.state();
  const Page before = map.page();
  ShowContourMap(map.g());
  ShowContourMap(map.g());
  EXPECT_EQ(s.angler(Angler::Main).secondsUsed, 30);
  EXPECT_EQ(s.angler(Angler::Partner).secondsUsed, 30);
  // The panel is put back (the top bar above it shows the clocks charged).
  for (int y = 16; y <= 160; ++y)
    for (int x = 5; x <= 315; ++x) ASSERT_EQ(map.page()[y][x], before[y][x]) << x << ", " << y;
  EXPECT_EQ(s.screen.lastKey, 0);
}

// The caption keeps inside the saved block whatever the name's length, so
// closing the map puts the whole screen back.
TEST(ContourMap, ALongLakeNameLeavesNothingBehind) {
  for (const char* name :
       {"Sallow Reach", "Upper Quillton Flowage Basin", "Thirty Letters Make This Name"}) {
    SCOPED_TRACE(name);
    Contour map("wait 300\nkey Space\n");
    GameState& s = map.state();
    s.lake.lakeName = name;
    map.g().gfx.setFillStyle(kSolidFill, 4);
    map.g().gfx.bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    const Page before = map.page();
    ShowContourMap(map.g());
    ASSERT_FALSE(map.seen.empty());
    int caption = 0;
    for (int y = 138; y < 146; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        ASSERT_TRUE((x > 8 && x < 312) || (*map.seen[0])[y][x] != 15) << x << ", " << y;
        caption += (*map.seen[0])[y][x] == 15;
      }
    EXPECT_GT(caption, 50);
    for (int y = 16; y < kScreenHeight; ++y)  // below the clocks it charged
      for (int x = 0; x < kScreenWidth; ++x)
        ASSERT_EQ(map.page()[y][x], before[y][x]) << x << ", " << y;
  }
}

}  // namespace
}  // namespace tw::testing
