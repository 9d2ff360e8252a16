// Part of Tarnwick, under the MIT licence (see LICENSE).
// Where the boat starts the day: the order in which the cells beside the
// weigh-in flag are tried, the diagonal walk, and the fallback.
#include "lake/boat_start.h"

#include <gtest/gtest.h>

#include <cctype>
#include <utility>
#include <vector>

#include "lake/lake_files.h"
#include "lake/lake_fixture.h"

namespace tw::testing {
namespace {

using tw::testing::PrintTo;

struct StartCase {
  const char* what;
  MapCell flag;
  std::vector<std::pair<MapCell, char>> water;  // on a map of grass
  MapCell boat;
};

class BoatStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(BoatStart, IsTheFirstCellThatQualifies) {
  const StartCase& p = GetParam();
  MapSketch sketch;
  sketch.set(p.flag.column, p.flag.row, '{');
  for (const auto& [cell, c] : p.water) sketch.set(cell.column, cell.row, c);
  LakeGame lake;
  lake.game.state.lake.mapLines = sketch.map();
  lake.game.state.lake.flagColumn = p.flag.column;
  lake.game.state.lake.flagRow = p.flag.row;
  PlaceBoatAtFlag(lake.game);
  EXPECT_EQ(lake.game.state.boat.column, p.boat.column);
  EXPECT_EQ(lake.game.state.boat.row, p.boat.row);
}

constexpr MapCell kFlag{30, 10};

INSTANTIATE_TEST_SUITE_P(
    LakeFiles, BoatStart,
    ::testing::Values(
        StartCase{"south first",
                  kFlag,
                  {{{30, 11}, 'R'}, {{30, 9}, 'R'}, {{31, 10}, 'R'}, {{29, 10}, 'R'}},
                  {30, 11}},
        StartCase{"weeds to the north", kFlag, {{{30, 9}, 'S'}, {{31, 10}, 'R'}}, {30, 9}},
        StartCase{"east before west", kFlag, {{{31, 10}, 'X'}, {{29, 10}, 'R'}}, {31, 10}},
        StartCase{"west", kFlag, {{{29, 10}, 'R'}, {{32, 10}, 'R'}}, {29, 10}},
        StartCase{"two east", kFlag, {{{32, 10}, 'T'}, {{28, 10}, 'R'}}, {32, 10}},
        StartCase{"two west", kFlag, {{{28, 10}, 'R'}, {{30, 12}, 'R'}}, {28, 10}},
        StartCase{"two south", kFlag, {{{30, 12}, 'W'}, {{30, 8}, 'R'}}, {30, 12}},
        StartCase{"two north", kFlag, {{{30, 8}, 'V'}}, {30, 8}},
        // Shallow water, docks and stumps beside the flag are no start.
        StartCase{"only these kinds",
                  kFlag,
                  {{{30, 11}, ' '}, {{30, 9}, 'k'}, {{31, 10}, '['}, {{32, 10}, 'R'}},
                  {32, 10}},
        // The walk down the diagonal takes open water only, weeds not.
        StartCase{"the diagonal walk", kFlag, {{{31, 12}, 'S'}, {{33, 14}, 'R'}}, {33, 14}},
        StartCase{"the walk to the map's edge", {70, 20}, {{{74, 25}, 'R'}}, {74, 25}},
        StartCase{"off the map", {74, 29}, {{{73, 29}, 'R'}}, {73, 29}},
        // Nothing qualifies: the open water nearest the flag.
        StartCase{
            "the fallback", kFlag, {{{40, 10}, 'R'}, {{20, 12}, 'R'}, {{31, 11}, 'S'}}, {40, 10}},
        StartCase{"no open water at all", kFlag, {{{31, 11}, 'S'}}, {30, 10}}),
    CaseName());

}  // namespace
}  // namespace tw::testing
