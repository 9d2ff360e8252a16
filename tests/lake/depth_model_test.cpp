// Part of Tarnwick, under the MIT licence (see LICENSE).
// The depth model: shore water, the fill with its visiting order and
// random part, and the smoothing of steep bottoms.
#include "lake/depth_model.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lake/lake_files.h"
#include "lake/lake_fixture.h"

namespace tw::testing {
namespace {

using tw::testing::PrintTo;

// Open water with a ragged shore, an island, weeds and rocks, and a wide
// middle far from any shore.
MapSketch Pond() {
  MapSketch s;
  s.fill(2, 2, 72, 27, 'R');
  s.fill(2, 2, 8, 6, 'E').fill(60, 20, 72, 27, 'D').fill(30, 12, 33, 15, 'D');
  s.fill(10, 20, 12, 22, 'S').set(50, 8, 'g').set(51, 8, 'a');
  return s;
}

void Use(LakeGame& lake, const MapSketch& sketch, uint64_t seed = 1) {
  lake.game.state.lake.mapLines = sketch.map();
  lake.game.random.seed(seed);
}

bool IsOpenWater(const LakeGame& lake, int c, int r) {
  return lake.game.state.lake.mapLines[r][c] == kOpenWater;
}

bool BesideDryLand(const MapSketch& s, int c, int r) {
  for (int dc = -1; dc <= 1; ++dc)
    for (int dr = -1; dr <= 1; ++dr)
      if (OnMap(c + dc, r + dr) && DepthByChar(s.rows[r + dr][c + dc]) == 0) return true;
  return false;
}

TEST(DepthModel, ShoreWaterIsOneFootAndOtherWaterKeepsItsCharactersDepth) {
  LakeGame lake;
  MapSketch pond = Pond();
  Use(lake, pond);
  ComputeDepthModel(lake.game);
  const auto& depth = lake.game.state.lake.depthGrid;
  int shoreCells = 0;
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) {
      if (!IsOpenWater(lake, c, r)) {
        EXPECT_EQ(depth[c][r], DepthByChar(pond.rows[r][c])) << c << "," << r;
      } else if (BesideDryLand(pond, c, r)) {
        EXPECT_EQ(depth[c][r], 1) << c << "," << r;
        ++shoreCells;
      }
    }
  EXPECT_GT(shoreCells, 100);
}

TEST(DepthModel, TheFillGivesOpenWaterOneToTwentyFeetAndTheSmoothingOnlyLowers) {
  LakeGame lake;
  Use(lake, Pond());
  DepthsFromCharacters(lake.game);
  ShoreDepths(lake.game);
  FillDepths(lake.game);
  const MapGrid<uint8_t> filled = lake.game.state.lake.depthGrid;
  int atTwenty = 0;
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) {
      if (!IsOpenWater(lake, c, r)) continue;
      EXPECT_GE(filled[c][r], 1);
      EXPECT_LE(filled[c][r], 20);
      atTwenty += filled[c][r] == 20;
    }
  EXPECT_GT(atTwenty, 0) << "the middle of the pond is deep enough to reach the cap";

  SmoothDepths(lake.game);
  const auto& smoothed = lake.game.state.lake.depthGrid;
  int lowered = 0;
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) {
      EXPECT_LE(smoothed[c][r], filled[c][r]) << c << "," << r;
      lowered += smoothed[c][r] < filled[c][r];
    }
  EXPECT_GT(lowered, 0);
}

TEST(DepthModel, AFixedSeedGivesAFixedGrid) {
  auto grid = [](uint64_t seed) {
    LakeGame lake;
    Use(lake, Pond(), seed);
    ComputeDepthModel(lake.game);
    return lake.game.state.lake.depthGrid;
  };
  EXPECT_EQ(grid(99), grid(99));
  EXPECT_NE(grid(99), grid(100));
}

// One open-water cell at (10, 10) in a sea of 2-foot water, with a few
// neighbours of other depths. Its neighbourhood is visited column by column,
// and a value that lowers the low mark is never taken as the high one.
struct FillCase {
  const char* what;
  std::vector<std::pair<MapCell, char>> neighbours;
  int middle;  // (low + high) div 2, before the random 0..5
};

class FillOrder : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillOrder, SetsTheMiddleOfTheNeighboursPlusOneDraw) {
  LakeGame lake;
  MapSketch sea(' ');
  sea.set(10, 10, 'R');
  for (const auto& [cell, c] : GetParam().neighbours) sea.set(cell.column, cell.row, c);
  Use(lake, sea, 5);
  DepthsFromCharacters(lake.game);
  ShoreDepths(lake.game);
  FillDepths(lake.game);

  RandomGenerator reference;
  reference.seed(5);
  EXPECT_EQ(lake.game.state.lake.depthGrid[10][10], GetParam().middle + reference.below(6));
}

INSTANTIATE_TEST_SUITE_P(
    DepthModel, FillOrder,
    ::testing::Values(FillCase{"sea all round", {}, 2},
                      // 4 feet seen first only lowers the low mark, so it is not the high one.
                      FillCase{"deeper north west", {{{9, 9}, 'g'}}, 2},
                      FillCase{"deeper south east", {{{11, 11}, 'g'}}, 3},
                      FillCase{"deeper north", {{{10, 9}, 'g'}}, 3},
                      FillCase{"deeper then deepest", {{{9, 9}, 'a'}, {{9, 10}, 'g'}}, 3}),
    CaseName());

// Columns are the outer loop: of two diagonal neighbours the western one is
// worked out first, takes the first draw, and the other sees its depth.
TEST(DepthModel, CellsAreWorkedOutColumnByColumnAndSeeEarlierResults) {
  LakeGame lake;
  MapSketch sea(' ');
  sea.set(11, 10, 'R').set(10, 11, 'R');
  Use(lake, sea, 8);
  DepthsFromCharacters(lake.game);
  ShoreDepths(lake.game);
  FillDepths(lake.game);

  RandomGenerator reference;
  reference.seed(8);
  int western = 2 + reference.below(6);
  int eastern = (2 + western) / 2 + reference.below(6);
  ASSERT_NE(western, 2) << "choose a seed whose first draw is not 0";
  EXPECT_EQ(lake.game.state.lake.depthGrid[10][11], western);
  EXPECT_EQ(lake.game.state.lake.depthGrid[11][10], eastern);
}

// Down the west edge of the map, a cell below a 1-foot cell with nothing
// else worked out around it would come out at 0 feet plus the draw: open
// water is kept at 1 foot or more.
TEST(DepthModel, OpenWaterIsNeverDry) {
  MapSketch edge('R');
  edge.set(0, 4, 'S');
  LakeGame lake;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    Use(lake, edge, seed);
    ComputeDepthModel(lake.game);
    for (int c = 0; c < kMapColumns; ++c)
      for (int r = 0; r < kMapRows; ++r)
        ASSERT_GE(lake.game.state.lake.depthGrid[c][r], 1)
            << "seed " << seed << " " << c << "," << r;
  }
}

}  // namespace
}  // namespace tw::testing
