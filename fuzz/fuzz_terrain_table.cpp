// Part of Tarnwick, under the MIT licence (see LICENSE).
// MAP.TRN, the terrain table: the numbers read on the first lake load of a
// run, the tile grid they give a lake that holds every map character, a cell
// drawn for every picture number in the grid, and the lake checker's reading
// of the same numbers.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fuzz_rig.h"
#include "lake/lake_check.h"
#include "lake/lake_files.h"
#include "lake/map_view.h"

namespace tw::fuzz {
namespace {

constexpr std::string_view kLakeFile = "codes.map";

// A lake whose first two rows hold the characters 32..127 once each, the
// flag '{' left out (without a flag the checker has no water to follow), and
// whose other rows are empty (grass to the game), so that the checker looks
// at each character once.
std::vector<std::string> EveryCodeLake() {
  std::string codes;
  for (int c = kFirstTerrainCode; c < kFirstTerrainCode + kTerrainLines; ++c)
    if (c != kWeighInFlag) codes += char(c);
  std::vector<std::string> lines = {"Every Code Water", "1", "1"};
  for (int r = 0; r < kMapRows; ++r)
    lines.push_back(codes.substr(std::min(codes.size(), size_t(r) * kMapColumns), kMapColumns));
  return lines;
}

struct TerrainRig {
  FuzzGame rig{kTilePicturesFile};
  std::vector<std::string> lakeLines = EveryCodeLake();

  TerrainRig() {
    Game& g = rig.game();
    std::string text;
    for (const std::string& line : lakeLines) text += line + "\r\n";
    rig.put(kLakeFile, text);
    if (!Survives([&] { LoadTilePictures(g); })) Fail("the built tile pictures do not load");
    g.state.lake.mapFileName = kLakeFile;
    rig.keepStart();
  }
};

// One cell of each picture number in the grid, drawn in a view that shows it.
void DrawEachPicture(Game& g) {
  std::array<bool, 256> drawn{};
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) {
      const uint8_t picture = g.state.lake.tileGrid[c][r];
      if (drawn[picture]) continue;
      drawn[picture] = true;
      g.state.screen.viewColumn = std::min(c, kLastViewColumn);
      g.state.screen.viewRow = std::min(r, kLastViewRow);
      DrawCellTile(g, c, r);
    }
}

void LoadTerrainTable(std::string_view file) {
  static TerrainRig terrain;
  FuzzGame& rig = terrain.rig;
  Game& g = rig.game();
  rig.reset();
  rig.put(kTerrainFile, file);

  Survives([&] {
    if (!LoadLake(g, true)) Fail("the lake file is there but does not load");
    DrawEachPicture(g);
  });
  (void)CheckLake(terrain.lakeLines, ParseTerrainNumbers(SplitLines(file)).numbers);
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::LoadTerrainTable(tw::fuzz::AsText(data, size));
  return 0;
}
