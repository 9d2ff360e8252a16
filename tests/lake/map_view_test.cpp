// Part of Tarnwick, under the MIT licence (see LICENSE).
// The map area: cells and pixels, the opening view on the weigh-in flag,
// the full redraw and scrolling.
#include "lake/map_view.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "lake/boat_start.h"
#include "lake/lake_files.h"
#include "lake/lake_fixture.h"

namespace tw::testing {
namespace {

using tw::testing::PrintTo;

TEST(MapView, CellsAndPixelsConvertBothWays) {
  GameState s;
  s.screen.viewColumn = 5;
  s.screen.viewRow = 3;
  EXPECT_EQ(CellScreenX(s, 5), 112);
  EXPECT_EQ(CellScreenY(s, 3), 16);
  EXPECT_EQ(CellScreenX(s, 30), 512);
  EXPECT_EQ(CellScreenY(s, 22), 320);
  for (int c = 5; c < 5 + kViewColumns; ++c)
    for (int r = 3; r < 3 + kViewRows; ++r) {
      int x = CellScreenX(s, c), y = CellScreenY(s, r);
      EXPECT_EQ(CellAtPixel(s, x, y), (MapCell{c, r}));
      EXPECT_EQ(CellAtPixel(s, x + 15, y + 15), (MapCell{c, r}));
    }
  EXPECT_EQ(CellAtPixel(s, 527, 335), (MapCell{30, 22}));
}

struct FlagCase {
  const char* what;
  std::vector<MapCell> flags;
  MapCell flag;
  int viewColumn, viewRow;
  bool waterSouth = false;  // otherwise the boat starts north of the flag
};

class FlagView : public ::testing::TestWithParam<FlagCase> {};

bool InView(const ScreenState& sc, MapCell cell) {
  return cell.column >= sc.viewColumn && cell.column < sc.viewColumn + kViewColumns &&
         cell.row >= sc.viewRow && cell.row < sc.viewRow + kViewRows;
}

// The view opens on the flag; when the boat's start cell south of it would
// lie below the view, the view moves down just far enough to show it.
TEST_P(FlagView, OpensOnTheFlagAndTheBoat) {
  const FlagCase& p = GetParam();
  MapSketch sketch('R');
  for (const MapCell& f : p.flags) {
    sketch.set(f.column, f.row, '{');
    if (!p.waterSouth && f.row + 1 < kMapRows) sketch.set(f.column, f.row + 1, 'D');
  }
  LakeGame lake;
  GameState& s = lake.game.state;
  s.lake.mapLines = sketch.map();
  s.lake.flagColumn = 5;  // kept when the map has no flag
  s.lake.flagRow = 6;
  s.screen.viewColumn = 9;
  s.screen.viewRow = 9;
  LocateWeighInFlag(lake.game);
  EXPECT_EQ((MapCell{s.lake.flagColumn, s.lake.flagRow}), p.flag);
  EXPECT_EQ(s.screen.viewColumn, p.viewColumn);
  EXPECT_EQ(s.screen.viewRow, p.viewRow);
  EXPECT_TRUE(InView(s.screen, p.flag));
  PlaceBoatAtFlag(lake.game);
  EXPECT_TRUE(InView(s.screen, {s.boat.column, s.boat.row}));
}

INSTANTIATE_TEST_SUITE_P(
    MapView, FlagView,
    ::testing::Values(FlagCase{"east end", {{74, 5}}, {74, 5}, 49, 0},
                      FlagCase{"last cell of the first view", {{23, 19}}, {23, 19}, 0, 0},
                      FlagCase{"beyond the first view", {{24, 20}}, {24, 20}, 1, 1},
                      FlagCase{"south east", {{30, 25}}, {30, 25}, 7, 6},
                      FlagCase{"two in a row, the eastern one", {{60, 3}, {10, 3}}, {60, 3}, 37, 0},
                      FlagCase{
                          "last in reading order", {{10, 3}, {60, 28}, {5, 28}}, {60, 28}, 37, 9},
                      FlagCase{"no flag", {}, {5, 6}, 0, 0},
                      FlagCase{"high up, water south", {{40, 4}}, {40, 4}, 17, 0, true},
                      FlagCase{"row 19, water south", {{23, 19}}, {23, 19}, 0, 1, true},
                      FlagCase{"row 20, water south", {{24, 20}}, {24, 20}, 1, 2, true},
                      FlagCase{"row 25, water south", {{30, 25}}, {30, 25}, 7, 7, true},
                      FlagCase{"row 28, water south", {{60, 28}}, {60, 28}, 37, 10, true},
                      FlagCase{"bottom row", {{60, 29}}, {60, 29}, 37, 10, true}),
    CaseName());

// A lake whose every cell shows a picture different from its neighbours'.
MapSketch Patchwork() {
  MapSketch s;
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) s.set(c, r, char(32 + (c * 7 + r * 13) % 96));
  return s;
}

// The map area of the visible page, and the rest of it.
std::vector<uint8_t> Pixels(const LakeGame& lake, bool insideMapArea) {
  std::vector<uint8_t> out;
  const Page& page = lake.platform.fb.visible();
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      bool inside =
          x >= kMapAreaLeft && x <= kMapAreaRight && y >= kMapAreaTop && y <= kMapAreaBottom;
      if (inside == insideMapArea) out.push_back(page[y][x]);
    }
  return out;
}

TEST(MapView, TheRedrawShowsEveryCellsPictureInItsPlace) {
  LakeGame lake;
  lake.load(Patchwork());
  GameState& s = lake.game.state;
  s.screen.viewColumn = 31;
  s.screen.viewRow = 7;
  DrawMapArea(lake.game);
  const Page& page = lake.platform.fb.visible();
  for (int c = 31; c < 31 + kViewColumns; ++c)
    for (int r = 7; r < 7 + kViewRows; ++r) {
      const int k = s.lake.tileGrid[c][r];
      const int x = CellScreenX(s, c), y = CellScreenY(s, r);
      for (int dy = 0; dy < 16; ++dy)
        for (int dx = 0; dx < 16; ++dx)
          ASSERT_EQ(page[y + dy][x + dx], PatternColour(k, dx, dy)) << c << "," << r;
    }
}

// A game on the patchwork lake with the view and the boat where the case
// puts them and the map area drawn over a screen of colour 9.
void Prepare(LakeGame& lake, int viewColumn, int viewRow, int boatColumn, int boatRow) {
  lake.load(Patchwork());
  GameState& s = lake.game.state;
  s.screen.viewColumn = viewColumn;
  s.screen.viewRow = viewRow;
  s.boat.column = boatColumn;
  s.boat.row = boatRow;
  for (auto& row : lake.platform.fb.active()) row.fill(9);
  DrawMapArea(lake.game);
  lake.backend.presents = 0;
}

struct ScrollCase {
  const char* what;
  char key;
  int viewColumn, viewRow, boatColumn, boatRow;
  int steps;  // that moved the picture
  int endColumn, endRow;
};

class Scrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(Scrolling, MovesStepByStepAndLooksLikeARedraw) {
  const ScrollCase& p = GetParam();
  LakeGame lake;
  Prepare(lake, p.viewColumn, p.viewRow, p.boatColumn, p.boatRow);
  const std::vector<uint8_t> around = Pixels(lake, false);
  ScrollMap(lake.game, p.key);

  const ScreenState& sc = lake.game.state.screen;
  EXPECT_EQ(lake.backend.presents, p.steps) << "each step is shown on its own";
  EXPECT_EQ(sc.viewColumn, p.endColumn);
  EXPECT_EQ(sc.viewRow, p.endRow);
  EXPECT_EQ(Pixels(lake, false), around) << "nothing outside the map area changes";
  const std::vector<uint8_t> scrolled = Pixels(lake, true);
  DrawMapArea(lake.game);
  EXPECT_EQ(scrolled, Pixels(lake, true)) << "the moved pixels and new tiles match a redraw";
}

INSTANTIATE_TEST_SUITE_P(
    MapView, Scrolling,
    ::testing::Values(ScrollCase{"left from three columns", '4', 0, 0, 3, 5, 3, 3, 0},
                      ScrollCase{"left from twenty columns", '4', 0, 0, 20, 5, 10, 10, 0},
                      ScrollCase{"left at 48, one step then nothing", '4', 48, 0, 70, 5, 1, 49, 0},
                      ScrollCase{"right, ten at most", '6', 20, 5, 30, 12, 10, 10, 5},
                      ScrollCase{"right to the west end", '6', 3, 0, 10, 5, 3, 0, 0},
                      ScrollCase{"up by the boat's row", '8', 0, 0, 10, 4, 4, 0, 4},
                      ScrollCase{"up to the south end", '8', 20, 5, 30, 12, 5, 20, 10},
                      ScrollCase{"down to the north end", '2', 20, 5, 30, 12, 5, 20, 0},
                      ScrollCase{"down ten", '2', 0, 10, 5, 10, 10, 0, 0}),
    CaseName());

struct EdgeCase {
  const char* what;
  char key;
  int boatColumn, boatRow;  // with the view at (10, 5)
};

// Scrolls and gives the first line of the message shown, if any. The box
// clears its lines when it closes, so they are read while it waits.
std::string ScrollAndReadMessage(LakeGame& lake, char key) {
  std::string shown;
  auto& lines = lake.game.state.screen.messageLines;
  lake.backend.onWait = [&] {
    if (!lines[0].empty()) shown = lines[0].str();
  };
  ScrollMap(lake.game, key);
  lake.backend.onWait = nullptr;
  return shown;
}

class ScrollRefusal : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ScrollRefusal, KeepsTheBoatOnTheScreen) {
  const EdgeCase& p = GetParam();
  LakeGame lake("key x\n");  // the key that closes the message
  Prepare(lake, 10, 5, p.boatColumn, p.boatRow);
  const std::vector<uint8_t> before = Pixels(lake, true);
  EXPECT_EQ(ScrollAndReadMessage(lake, p.key), "You cannot scroll the boat off the screen!");
  EXPECT_EQ(lake.game.state.screen.viewColumn, 10);
  EXPECT_EQ(lake.game.state.screen.viewRow, 5);
  EXPECT_EQ(Pixels(lake, true), before);
}

INSTANTIATE_TEST_SUITE_P(MapView, ScrollRefusal,
                         ::testing::Values(EdgeCase{"left", '4', 10, 12},
                                           EdgeCase{"right", '6', 35, 12},
                                           EdgeCase{"up", '8', 20, 5},
                                           EdgeCase{"down", '2', 20, 24}),
                         CaseName());

TEST(MapView, AfterThreeStepsLeftTheNextPressIsRefused) {
  LakeGame lake("key x\n");
  Prepare(lake, 0, 0, 3, 5);
  EXPECT_EQ(ScrollAndReadMessage(lake, '4'), "");
  EXPECT_EQ(lake.game.state.screen.viewColumn, 3);
  EXPECT_EQ(lake.game.state.boat.column, lake.game.state.screen.viewColumn);
  lake.backend.presents = 0;
  EXPECT_EQ(ScrollAndReadMessage(lake, '4'), "You cannot scroll the boat off the screen!");
  EXPECT_EQ(lake.game.state.screen.viewColumn, 3);
  EXPECT_EQ(lake.backend.presents, 0);
}

}  // namespace
}  // namespace tw::testing
