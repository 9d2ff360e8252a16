#include "shell/entry.h"

#include "lake/lake_files.h"
#include "tournament/honor_rolls.h"
#include "ui/input.h"

namespace tw {

namespace {

// Until the setup screen lets the players choose, the first lake found is
// fished. With no lake in the game directory the day runs on an empty map.
void LoadFirstLake(Game& g) {
  ScanLakeList(g);
  const LakeList& list = g.state.lake.lakeList;
  if (list.count == 0) return;
  g.state.setup.lakeNumber = "1";
  g.state.lake.mapFileName = list.entries[0].fileName;
  if (LoadLake(g, true)) LoadHonorRolls(g);
}

}  // namespace

// Until the setup screen and the entry form exist, the day runs with the
// setup's start values and these names.
void RunFirstEntry(Game& g) {
  SetUpPointerDevices(g);  // done by the setup screen once it exists
  LoadFirstLake(g);
  g.state.angler(Angler::Main).name = "Angler One";
  g.state.angler(Angler::Partner).name = "Angler Two";
  g.state.boat.driftAllowed = g.state.setup.skill == '2';
}

void ChangeLake(Game&) {}

}  // namespace tw
