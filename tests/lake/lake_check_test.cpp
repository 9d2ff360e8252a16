// Part of Tarnwick, under the MIT licence (see LICENSE).
// The lake checker on a good lake and on lakes broken one way each.
#include "lake/lake_check.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "lake/lake_fixture.h"

namespace tw::testing {
namespace {

using tw::testing::PrintTo;

// A small lake that passes: open water with a weed bed, the flag on the
// north shore with open water below it.
MapSketch GoodLake() {
  // Each later fill overwrites the earlier one, so the order matters: the weed bed is 5 x 4 = 20
  // cells and the island 3 x 3, both cut out of open water spanning columns 5 to 60 and rows 5 to
  // 25. The reports expected below count on these numbers.
  MapSketch s;
  s.fill(5, 5, 60, 25, 'R').fill(10, 20, 14, 23, 'S').fill(40, 10, 42, 12, 'D');
  // Row 4 lies just above the first water row, so the cell south of the flag, (30, 5), is open
  // water.
  s.set(30, 4, '{').set(31, 4, '6');
  return s;
}

// Every problem ends in a newline, so an empty result means no problems, and comparing with one
// text plus a newline also proves that nothing else was reported.
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const auto& p : problems) text += p + "\n";
  return text;
}

TEST(LakeCheck, AGoodLakeHasNoProblems) {
  EXPECT_EQ(Joined(CheckLake(GoodLake().lines(), IdentityTerrain())), "");
  std::vector<std::string> lines = GoodLake().lines();
  lines[0] = "\xEF\xBB\xBF" + lines[0];  // an editor's byte-order mark is no problem
  // A full lake is 3 + 30 = 33 lines, so this one is the 34th.
  lines.push_back("lines after the map are ignored");
  EXPECT_EQ(Joined(CheckLake(lines, IdentityTerrain())), "");
}

struct Breakage {
  const char* what;
  // Changes the test's own copies in place; it must break one rule only, since a second problem
  // would fail the comparison.
  std::function<void(std::vector<std::string>& lines, std::vector<int>& terrain)> damage;
  std::string problem;  // the one problem reported
};

// Map row r is line r + 4, column c + 1 is character c of the row.
std::string& Row(std::vector<std::string>& lines, int r) { return lines[3 + r]; }

const Breakage kBreakages[] = {
    {"too few lines", [](auto& l, auto&) { l.resize(30); },
     "The file has 30 lines; a lake needs 33: the lake's name, two short lines, then 30 map "
     "rows."},
    {"no name", [](auto& l, auto&) { l[0] = ""; }, "The first line, the lake's name, is empty."},
    {"a short row", [](auto& l, auto&) { Row(l, 2).resize(60); },
     "Map row 2 (line 6) has 60 characters; every row needs 75 (the missing ones would be dry "
     "land)."},
    {"a tab", [](auto& l, auto&) { Row(l, 10)[20] = '\t', Row(l, 11)[20] = '\t'; },
     "The character (code 9) at line 14, column 21 (and 1 more place) is not a map character "
     "(only codes 32 to 127 are)."},
    {"a character without a tile", [](auto&, auto& t) { t['S' - 32] = 0; },
     "The character 'S' (code 83) at line 24, column 11 (and 19 more places) has picture 0 in "
     "MAP.TRN, which is not a tile (1 to 118)."},
    {"no flag", [](auto& l, auto&) { Row(l, 4)[30] = 'D'; },
     "There is no weigh-in flag: put one '{' on the shore beside the launch ramp."},
    {"two flags", [](auto& l, auto&) { Row(l, 2)[50] = '{'; },
     "There are 2 weigh-in flags '{', at line 6, column 51 and line 8, column 31; a lake has "
     "exactly one (the game would use the last)."},
    {"no start beside the flag",
     [](auto& l, auto&) {
       // The old flag goes first, so that exactly one is left. The new one at (70, 1) is ten
       // columns from the nearest water.
       Row(l, 4)[30] = 'D';
       Row(l, 1)[70] = '{';
     },
     "There is no water beside the weigh-in flag for the boat to start on: put open water (R) or "
     "weeds (S to X) next to the flag, south of it first, or two cells away."},
    {"a pond ashore", [](auto& l, auto&) { Row(l, 2).replace(64, 3, "RRR"); },
     "The boat cannot reach all the open water from the weigh-in flag without crossing land or a "
     "hazard: 3 cells from line 6, column 65."},
    {"water behind rocks",
     [](auto& l, auto&) {
       for (int r = 5; r <= 25; ++r) Row(l, r)[50] = 'a';
     },
     "The boat cannot reach all the open water from the weigh-in flag without crossing land or a "
     "hazard: 210 cells from line 9, column 52."},
    {"only shore water",
     [](auto& l, auto&) {
       // Clears weeds and island along with the open water, as weeds alone would count as
       // fishable.
       for (int r = 5; r <= 25; ++r) Row(l, r) = std::string(75, 'D');
       // A strip one cell high has grass above and below, so all of it is shore water. It still
       // passes south of the flag, which keeps the start and reach rules satisfied.
       Row(l, 5).replace(5, 50, std::string(50, 'R'));
     },
     "There is no fishable water: all the water is open water (R) along the shore, which is 1 "
     "foot deep. Fish hold in 2 to 4 feet (spaces, weeds, stumps, rocks, docks) and along "
     "drop-offs in wider open water."},
};

class BrokenLake : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenLake, GetsAClearReport) {
  std::vector<std::string> lines = GoodLake().lines();
  std::vector<int> terrain = IdentityTerrain();
  GetParam().damage(lines, terrain);
  EXPECT_EQ(Joined(CheckLake(lines, terrain)), GetParam().problem + "\n");
}

INSTANTIATE_TEST_SUITE_P(LakeCheck, BrokenLake, ::testing::ValuesIn(kBreakages), CaseName());

TEST(LakeCheck, ManyProblemsAreAllReported) {
  std::vector<std::string> lines = GoodLake().lines();
  // Leaves map rows 0 to 16, so the original flag in row 4 survives to be counted with the second.
  lines.resize(20);
  // One edit breaks two rules, the row's length and the single flag. The checks search for
  // fragments because other problems may be reported too.
  Row(lines, 3) = "R{R";
  std::vector<std::string> problems = CheckLake(lines, IdentityTerrain());
  std::string all = Joined(problems);
  EXPECT_NE(all.find("20 lines"), std::string::npos) << all;
  EXPECT_NE(all.find("Map row 3 (line 7) has 3 characters"), std::string::npos) << all;
  EXPECT_NE(all.find("2 weigh-in flags"), std::string::npos) << all;
}

TEST(LakeCheck, FileNames) {
  EXPECT_TRUE(CheckLakeFileName("PINEBAY.MAP").empty());
  // Exactly 12 characters, the longest name allowed, with the ending in lower case.
  EXPECT_TRUE(CheckLakeFileName("lake1234.map").empty());
  EXPECT_EQ(Joined(CheckLakeFileName("crystal_lake.map")),
            "The file name has 16 characters; the game lists only names of at most 12, .map "
            "included.\n");
  EXPECT_EQ(Joined(CheckLakeFileName("lake.txt")),
            "The file name does not end in .map, so the game does not list it.\n");
}

}  // namespace
}  // namespace tw::testing
