// Part of Tarnwick, under the MIT licence (see LICENSE).
// Lake files (*.map): the lake list's scan, the load into the map and tile
// grids, the weigh-in flag, the depth model and the boat's start, and the
// lake checker. The state a lake leaves must be one a saved game could bring
// back. (The map drawn is the terrain table harness's, the pictures being the
// table's; the state dump is the honor rolls' and the saved game's.)
#include <string>
#include <vector>

#include "fuzz_rig.h"
#include "lake/boat_start.h"
#include "lake/depth_model.h"
#include "lake/lake_check.h"
#include "lake/lake_files.h"
#include "lake/map_view.h"
#include "lake/weather.h"
#include "tournament/saved_game_check.h"

namespace tw::fuzz {
namespace {

constexpr std::string_view kLakeFile = "fuzz.map";

// The terrain table is the run's, read once.
struct LakeRig {
  FuzzGame rig{kTerrainFile};
  std::vector<int> terrain;

  LakeRig() {
    Game& g = rig.game();
    rig.put(kLakeFile, std::string(kLakeFileLines, '\n'));
    g.state.lake.mapFileName = kLakeFile;
    if (!Survives([&] {
          if (!LoadLake(g, true)) Fail("the lake of the rig does not load");
        }))
      Fail("the built terrain table does not load");
    auto lines = g.platform.files.readLines(kTerrainFile, kTerrainFileLimit);
    terrain = ParseTerrainNumbers(lines.valueOr(std::vector<std::string>{})).numbers;
    rig.keepStart();
  }
};

void LoadLakeFile(std::string_view file) {
  static LakeRig lake;
  FuzzGame& rig = lake.rig;
  Game& g = rig.game();
  rig.reset();
  rig.put(kLakeFile, file);

  const bool loaded = Survives([&] {
    ScanLakeList(g);
    g.state.lake.mapFileName = kLakeFile;
    if (!LoadLake(g, false)) Fail("the lake file is there but does not load");
    LocateWeighInFlag(g);
    ComputeDepthModel(g);
    PlaceBoatAtFlag(g);
    ChooseWeather(g);  // a day on the lake has its weather
  });
  (void)CheckLake(SplitLines(file), lake.terrain);
  if (loaded) {
    const Status possible = CheckPossibleValues(g.state);
    if (!possible) Fail("a loaded lake leaves an impossible " + possible.reason());
  }
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::LoadLakeFile(tw::fuzz::AsText(data, size));
  return 0;
}
