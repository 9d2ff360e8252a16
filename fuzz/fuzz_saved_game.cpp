// Part of Tarnwick, under the MIT licence (see LICENSE).
// Tarnwick.SAV, the saved game: a state record taken and checked item by item
// as the restore does once the file's header and checksum are good (the
// harness comes straight to the record, so every check is reached). A record
// that passes is then restored through the file, dumped, and resumed on the
// screen: whatever the checks let through, the game must be able to use.
//
// The input is the start of a record; a shorter one is completed from a day
// in play, so the seeds need not be whole records.
#include <algorithm>
#include <memory>
#include <string>

#include "fuzz_rig.h"
#include "lake/boat_start.h"
#include "lake/depth_model.h"
#include "lake/lake_files.h"
#include "lake/map_view.h"
#include "shell/day.h"
#include "shell/side_panels.h"
#include "shell/state_dump.h"
#include "tournament/honor_rolls.h"
#include "tournament/saved_game.h"

namespace tw::fuzz {
namespace {

constexpr std::string_view kLakeFile = "brennock.map";

struct SavedRig {
  FuzzGame rig{kLakeFile, kTerrainFile, kTilePicturesFile, kBezelFile};
  std::string dayInPlay;  // the record of the start state
  std::unique_ptr<GameState> decoded = std::make_unique<GameState>();
  // Keys for whatever the resumed day asks.
  Script answers = FuzzGame::ScriptOf("key x\nkey x\nkey x\n");

  SavedRig() {
    Game& g = rig.game();
    g.state.lake.mapFileName = kLakeFile;
    if (!Survives([&] {
          PrepareHonorRollFiles(g);
          ScanLakeList(g);
          LoadTilePictures(g);
          if (!LoadLake(g, true)) Fail("the lake of the rig does not load");
          ComputeDepthModel(g);
          LocateWeighInFlag(g);
          PlaceBoatAtFlag(g);
        }))
      Fail("the built game directory does not load");
    rig.keepStart();
    dayInPlay = EncodeSavedGame(g.state).substr(kSavedGameHeaderSize);
  }
};

void RestoreRecord(std::string_view input) {
  static SavedRig saved;
  FuzzGame& rig = saved.rig;
  Game& g = rig.game();
  rig.reset(saved.answers);
  std::string record = saved.dayInPlay;
  std::copy_n(input.begin(), std::min(input.size(), record.size()), record.begin());

  if (!DecodeSavedState(record, *saved.decoded)) return;
  (void)StateDumpJson(*saved.decoded);
  rig.put(kSavedGameFile, EncodeSavedGame(*saved.decoded));
  Survives([&] {
    if (!RestoreGame(g)) return;
    (void)StateDumpJson(g.state);
    DrawSidePanels(g);
    ResumeRestoredGame(g);
  });
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::RestoreRecord(tw::fuzz::AsText(data, size));
  return 0;
}
