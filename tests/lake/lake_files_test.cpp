// Part of Tarnwick, under the MIT licence (see LICENSE).
// The lake list, the lake load and the files the game cannot run without.
#include "lake/lake_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "lake/depth_model.h"
#include "lake/lake_fixture.h"
#include "shell/entry.h"
#include "shell/state_dump.h"
#include "tournament/honor_rolls.h"

namespace tw::testing {
namespace {

using tw::testing::PrintTo;

std::vector<std::string> ListedFiles(const Game& g) {
  std::vector<std::string> names;
  const LakeList& list = g.state.lake.lakeList;
  for (int i = 0; i < list.count; ++i) names.push_back(list.entries[i].fileName.str());
  return names;
}

TEST(LakeList, FindsMapFilesWhateverTheirCaseWithTheirFirstLines) {
  LakeGame lake;
  lake.write("b.MAP", "Bramble Flowage\r\nx\r\n");
  lake.write("A.map", "A name that runs on past thirty characters\n");
  lake.write("c.Map", "");
  lake.write("notes.txt", "Not a lake\n");
  lake.write("overlongname.map", "Cannot be held in twelve characters\n");
  // A file larger than any lake is damaged and left out; one at the size
  // limit is still a lake.
  lake.write("d.map", "Edge Lake\r\n" + std::string(kLakeFileLimit - 11, '\n'));
  lake.write("e.map", "Too Big\r\n" + std::string(kLakeFileLimit, '\n'));
  ScanLakeList(lake.game);

  EXPECT_EQ(ListedFiles(lake.game), (std::vector<std::string>{"A.map", "b.MAP", "c.Map", "d.map"}));
  const LakeList& list = lake.game.state.lake.lakeList;
  EXPECT_EQ(list.entries[0].name, "A name that runs on past thirt");
  EXPECT_EQ(list.entries[1].name, "Bramble Flowage");  // as written, not upper-cased
  EXPECT_EQ(list.entries[2].name, "");
}

TEST(LakeList, MoreThanFiftyLakesListTheFirstFifty) {
  LakeGame lake;
  for (int i = 0; i < 53; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "lake%02d.map", i);
    lake.write(name, "Lake " + std::to_string(i) + "\n");
  }
  ScanLakeList(lake.game);
  const LakeList& list = lake.game.state.lake.lakeList;
  ASSERT_EQ(list.count, kMaxLakes);
  EXPECT_EQ(list.entries[0].fileName, "lake00.map");
  EXPECT_EQ(list.entries[49].fileName, "lake49.map");
  EXPECT_EQ(list.entries[49].name, "Lake 49");
}

TEST(LakeLoad, ReadsNameRowsAndTilesAndResetsTheView) {
  LakeGame lake;
  MapSketch sketch;
  sketch.fill(10, 5, 40, 20, 'R').fill(0, 7, 74, 7, 'R').set(20, 4, '{').set(11, 6, 'S');
  sketch.rows[7].resize(50);  // a short row: the rest is dry land
  std::vector<int> terrain = IdentityTerrain();
  terrain['S' - 32] = 117;
  lake.write("map.trn", TerrainText(terrain));  // found whatever its case
  lake.writeLake("Deep.MAP", sketch, "Lake of the Long Name, Far North Shore");
  lake.game.state.lake.mapFileName = "deep.map";
  lake.game.state.screen.viewColumn = 12;
  lake.game.state.screen.viewRow = 4;

  ASSERT_TRUE(LoadLake(lake.game, true));
  const LakeState& s = lake.game.state.lake;
  EXPECT_EQ(s.lakeName, "LAKE OF THE LONG NAME, FAR NOR");
  EXPECT_EQ(s.mapLines[4][20], '{');
  EXPECT_EQ(s.mapLines[7][49], 'R');
  EXPECT_EQ(s.mapLines[7][50], kBeyondRowEnd);
  EXPECT_EQ(DepthByChar(s.mapLines[7][60]), 0);
  EXPECT_EQ(s.tileGrid[10][5], 'R' - 31);
  EXPECT_EQ(s.tileGrid[11][6], 117);
  EXPECT_EQ(s.tileGrid[0][0], 'D' - 31);
  EXPECT_EQ(lake.game.state.screen.viewColumn, 0);
  EXPECT_EQ(lake.game.state.screen.viewRow, 0);
}

// A lake's name may come from an old editor's 8-bit characters, taken byte
// for byte as the screen font's code page, or from a modern one's UTF-8,
// whose accents become the code page's letters. The state dump gives either
// in UTF-8: it once stopped the program with an exception on a stray byte.
TEST(LakeLoad, ANameInAnyBytesLoadsAndShowsInTheStateDump) {
  struct Case {
    const char* name;
    const char* held;  // code page 437
    const char* dumped;
  };
  const Case cases[] = {
      {"Lac \xc9lan", "LAC \xc9LAN", "LAC ╔LAN"},  // Latin-1
      {"\xef\xbbPond of Frogs", "\xef\xbbPOND OF FROGS",
       "∩╗POND OF FROGS"},                             // a cut byte-order mark
      {"Lac \xc3\x89lan", "LAC \x90LAN", "LAC ÉLAN"},  // UTF-8
      {"Lac \xc3\xa9lan", "LAC \x90LAN", "LAC ÉLAN"},  // upper-cased within the code page
      {"\xc3\x98stervand", "?STERVAND", "?STERVAND"},  // Ø: no such letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LakeGame lake;
    lake.write("MAP.TRN", TerrainText(IdentityTerrain()));
    lake.writeLake("odd.map", MapSketch('R'), c.name);
    lake.game.state.lake.mapFileName = "odd.map";
    ASSERT_TRUE(LoadLake(lake.game, true));
    EXPECT_EQ(lake.game.state.lake.lakeName, c.held);
    const auto dump = nlohmann::json::parse(StateDumpJson(lake.game.state));
    EXPECT_EQ(dump["lakeName"], c.dumped);
  }
}

TEST(LakeLoad, ARestoredGameKeepsItsViewAndAMissingMapDropsTheRestore) {
  LakeGame lake;
  lake.write("MAP.TRN", TerrainText(IdentityTerrain()));
  lake.writeLake("here.map", MapSketch('R'));
  GameState& s = lake.game.state;
  s.setup.restoredGame = true;
  s.screen.viewColumn = 12;
  s.lake.mapFileName = "HERE.MAP";
  ASSERT_TRUE(LoadLake(lake.game, true));
  EXPECT_EQ(s.screen.viewColumn, 12);

  s.lake.mapFileName = "gone.map";
  EXPECT_FALSE(LoadLake(lake.game, false));
  EXPECT_FALSE(s.setup.restoredGame);
}

TEST(LakeLoad, TheTerrainTableIsReadOnTheFirstLoadOnly) {
  LakeGame lake;
  lake.write("MAP.TRN", TerrainText(IdentityTerrain()));
  lake.writeLake("one.map", MapSketch('R'));
  lake.game.state.lake.mapFileName = "one.map";
  ASSERT_TRUE(LoadLake(lake.game, true));
  lake.write("MAP.TRN", "not a number\n");
  ASSERT_TRUE(LoadLake(lake.game, false));  // the table in memory is used
  EXPECT_EQ(lake.game.state.lake.tileGrid[3][3], 'R' - 31);
}

TEST(LakeLoad, AMissingMapIsToldForThreeAndAHalfSeconds) {
  LakeGame lake;
  for (auto& row : lake.platform.fb.active()) row.fill(9);
  int yellowWhileShown = 0;
  lake.backend.onWait = [&] {
    for (int y = 40; y < 48; ++y)
      for (int x = 200; x < 620; ++x) yellowWhileShown += lake.platform.fb.visible()[y][x] == 14;
  };
  const uint64_t start = lake.platform.now();
  ShowMissingMapMessage(lake.game);
  EXPECT_GT(yellowWhileShown, 200);
  EXPECT_EQ(lake.platform.now() - start, 3500u);
  const Page& page = lake.platform.fb.visible();
  for (int y = 35; y <= 50; ++y) {
    EXPECT_EQ(page[y][194], 9);
    for (int x = 195; x < kScreenWidth; ++x) ASSERT_EQ(page[y][x], 0) << x << "," << y;
  }
}

TEST(TilePictures, ReadInOrderUntilTheFileEnds) {
  LakeGame lake;
  lake.write("TKMAP.PIC", TilePicturesFile(3));
  LoadTilePictures(lake.game);
  const auto& pictures = lake.game.buffers.tilePictures;
  EXPECT_EQ(pictures[0], PatternTile(1));
  EXPECT_EQ(pictures[2], PatternTile(3));
  // The buffers the file does not fill are blank 16 x 16 blocks.
  ASSERT_EQ(pictures[3].size(), kTileRecordSize);
  EXPECT_EQ(std::count(pictures[3].begin() + 4, pictures[3].end(), 0), int(kTileRecordSize) - 4);
}

// How a start-up file problem ends the program: the texts on the console and
// the exit code.
struct Ending {
  std::string text;
  int code = -1;
};

template <typename Action>
Ending EndingOf(LakeGame& lake, Action action) {
  Ending e;
  try {
    action();
  } catch (const ProgramExit& exit) {
    e.code = exit.code;
  }
  e.text = lake.backend.fatalText;
  return e;
}

struct FileProblem {
  const char* what;
  bool writeTerrain;  // MAP.TRN (the map's own numbers) or the named text
  const char* terrain;
  const std::string* tiles;  // nullptr: no tkmap.pic
  int lakeLines;             // lines of the lake file
  Ending expected;
};

class StartFiles : public ::testing::TestWithParam<FileProblem> {};

TEST_P(StartFiles, EndTheProgramWithTheirTexts) {
  const FileProblem& p = GetParam();
  LakeGame lake;
  if (p.writeTerrain) lake.write("MAP.TRN", p.terrain ? p.terrain : TerrainText(IdentityTerrain()));
  if (p.tiles) lake.write("tkmap.pic", *p.tiles);
  std::vector<std::string> lines = MapSketch('R').lines();
  lines.resize(p.lakeLines);
  lake.write("lake.map", JoinLines(lines));
  lake.game.state.lake.mapFileName = "lake.map";

  Ending e = EndingOf(lake, [&] {
    LoadTilePictures(lake.game);
    // Only how the load ends is looked at, not what it gives back.
    (void)LoadLake(lake.game, true);
  });
  EXPECT_EQ(e.text, p.expected.text);
  EXPECT_EQ(e.code, p.expected.code);
}

const std::string kOneTile = TilePicturesFile(1);
const std::string kTileAndAHalf = TilePicturesFile(2).substr(0, 200);

INSTANTIATE_TEST_SUITE_P(
    LakeFiles, StartFiles,
    ::testing::Values(
        FileProblem{"no tile pictures",
                    true,
                    nullptr,
                    nullptr,
                    33,
                    {"Cannot find file TKMAP.PIC.\nWithout this file, Tarnwick cannot run.\n", 0}},
        FileProblem{"no terrain table",
                    false,
                    nullptr,
                    &kOneTile,
                    33,
                    {"Cannot find file MAP.TRN\nTarnwick cannot run without this file.\n", 0}},
        FileProblem{"a record cut short",
                    true,
                    nullptr,
                    &kTileAndAHalf,
                    33,
                    {"Runtime error 100: Disk read error (tkmap.pic)\n", 100}},
        FileProblem{"a word in MAP.TRN",
                    true,
                    "1\n2\nthree\n",
                    &kOneTile,
                    33,
                    {"Runtime error 106: Invalid numeric format (MAP.TRN)\n", 106}},
        FileProblem{"MAP.TRN too short",
                    true,
                    "1\n2\n3\n",
                    &kOneTile,
                    33,
                    {"Runtime error 100: Disk read error (MAP.TRN)\n", 100}},
        FileProblem{"a short lake file",
                    true,
                    nullptr,
                    &kOneTile,
                    20,
                    {"Runtime error 100: Disk read error (lake.map)\n", 100}}),
    CaseName());

TEST(FirstEntry, LoadsTheFirstLakeFound) {
  LakeGame lake("key O\nkey Enter\nkey Enter\nkey Enter\n");  // OK, both default names
  lake.write("MAP.TRN", TerrainText(IdentityTerrain()));
  lake.writeLake("Zephyr.map", MapSketch('R'), "Zephyr Pool");
  lake.writeLake("Alder.MAP", MapSketch('S'), "Alder Lake");
  PrepareHonorRollFiles(lake.game);  // as start-up does before the first entry
  RunFirstEntry(lake.game);
  const GameState& s = lake.game.state;
  EXPECT_EQ(s.lake.lakeList.count, 2);
  EXPECT_EQ(s.setup.lakeNumber, "1");
  EXPECT_EQ(s.lake.mapFileName, "Alder.MAP");
  EXPECT_EQ(s.lake.lakeName, "ALDER LAKE");
  EXPECT_EQ(s.lake.mapLines[0][0], 'S');
  EXPECT_EQ(s.angler(Angler::Main).name, " PLAYER #1");
}

TEST(FirstEntry, WithoutLakesThePlayersStayOnTheSetupScreen) {
  // OK is answered by the message; the second OK too. Not even MAP.TRN.
  LakeGame lake("key O\nkey Space\nkey O\nkey Space\nkey Enter\nkey Enter\n");
  EXPECT_THROW(RunFirstEntry(lake.game), RunFinished);  // the script ran out there
  EXPECT_EQ(lake.game.state.lake.lakeList.count, 0);
  EXPECT_EQ(lake.game.state.lake.mapFileName, "");
  EXPECT_EQ(lake.game.state.angler(Angler::Main).name, "");  // no entry form
  EXPECT_EQ(lake.backend.fatalText, "");
}

}  // namespace
}  // namespace tw::testing
