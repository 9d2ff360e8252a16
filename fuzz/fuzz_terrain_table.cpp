// MAP.TRN, the terrain table: the numbers read on the first lake load of a
// run, the tile grid they give a real lake, a cell drawn for every picture
// number in the grid, and the lake checker's reading of the same numbers.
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

constexpr std::string_view kLakeFile = "brennock.map";

struct TerrainRig {
  FuzzGame rig{kLakeFile, kTilePicturesFile};
  std::vector<std::string> lakeLines;

  TerrainRig() {
    Game& g = rig.game();
    if (!Survives([&] { LoadTilePictures(g); })) Fail("the built tile pictures do not load");
    lakeLines = g.platform.files.readLines(kLakeFile).value_or(std::vector<std::string>{});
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
