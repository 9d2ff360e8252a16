// Part of Tarnwick, under the MIT licence (see LICENSE).
// The saved game's checks of values against each other, fuzzed from saves
// real games wrote. An input is a few patches onto one of those records
// (which save, then where and what), so that most of every record stays a
// day of play and the fuzzer works on the few values that must agree: the
// livewell and its counts, the clock, the boat on the saved map, the
// weather, the depths and the fish.
//
// A patched record the checks accept must then be a game that can be: it
// holds everything the play-testing driver checks while a game is played,
// restores through the file onto its lake, and resumes on the screen.
//
// Input: byte 0 picks the save; then patches of [offset low, offset high,
// length 1..8, bytes...], the offset taken modulo the record's size.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_rig.h"
#include "lake/lake_files.h"
#include "lake/map_view.h"
#include "shell/day.h"
#include "shell/side_panels.h"
#include "shell/state_dump.h"
#include "soak/invariants.h"
#include "tournament/honor_rolls.h"
#include "tournament/saved_game.h"

namespace tw::fuzz {
namespace {

constexpr std::size_t kMaxPatchLength = 8;

// The records of the real saves kept as the saved file's seeds.
std::vector<std::string> RealSaveRecords() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_REAL_SAVES))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the same byte 0 picks the same save on every machine
  std::vector<std::string> records;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto state = std::make_unique<GameState>();
    if (!DecodeSavedGame(bytes.str(), *state))
      Fail("a real save the harness starts from is refused: " + file.string());
    // Written again in today's format: a save of an older one is patched as
    // the record the game writes now.
    records.push_back(EncodeSavedGame(*state).substr(kSavedGameHeaderSize));
  }
  if (records.empty()) Fail("no real saves to start from");
  return records;
}

struct CheckRig {
  FuzzGame rig{"brennock.map", "corvane.map", kTerrainFile, kTilePicturesFile, kBezelFile};
  std::vector<std::string> records = RealSaveRecords();
  std::unique_ptr<GameState> decoded = std::make_unique<GameState>();
  Script answers = FuzzGame::ScriptOf("key x\nkey x\nkey x\n");

  CheckRig() {
    Game& g = rig.game();
    if (!Survives([&] {
          PrepareHonorRollFiles(g);
          ScanLakeList(g);
          LoadTilePictures(g);
        }))
      Fail("the built game directory does not load");
    rig.keepStart();
  }
};

std::string PatchedRecord(const std::vector<std::string>& records, std::string_view input) {
  if (input.empty()) return records.front();
  std::string record = records[static_cast<uint8_t>(input[0]) % records.size()];
  std::size_t at = 1;
  while (at + 3 <= input.size()) {
    const std::size_t offset =
        (static_cast<uint8_t>(input[at]) | static_cast<uint8_t>(input[at + 1]) << 8) %
        record.size();
    const std::size_t length = static_cast<uint8_t>(input[at + 2]) % kMaxPatchLength + 1;
    at += 3;
    for (std::size_t k = 0; k < length && at < input.size() && offset + k < record.size(); ++k)
      record[offset + k] = input[at++];
  }
  return record;
}

void ExpectPlayable(const GameState& s, std::string_view when) {
  if (auto broken = soak::CheckState(s))
    Fail(std::string("an accepted save ") + std::string(when) + ": " + broken->invariant + " (" +
         broken->values + ")");
}

void CheckPatchedSave(std::string_view input) {
  static CheckRig saved;
  Game& g = saved.rig.game();
  saved.rig.reset(saved.answers);
  const std::string record = PatchedRecord(saved.records, input);
  if (!DecodeSavedState(record, *saved.decoded)) return;
  (void)StateDumpJson(*saved.decoded);

  saved.rig.put(kSavedGameFile, EncodeSavedGame(*saved.decoded));
  Survives([&] {
    if (!RestoreGame(g)) return;
    BringBoatIntoView(g);
    ExpectPlayable(g.state, "restored");
    DrawSidePanels(g);
    ResumeRestoredGame(g);
  });
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::CheckPatchedSave(tw::fuzz::AsText(data, size));
  return 0;
}
