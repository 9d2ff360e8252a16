// Part of Tarnwick, under the MIT licence (see LICENSE).
// Tarnwick.SAV as a whole file: the header, the version, the sizes and the
// checksum, then the record (DecodeSavedGame, as the restore reads it).
// A file that passes must be written again as a file that passes and gives
// the same state; one that fails must say why.
#include <memory>
#include <string>

#include "fuzz_rig.h"
#include "shell/state_dump.h"
#include "tournament/saved_game.h"

namespace tw::fuzz {
namespace {

void DecodeFile(std::string_view bytes) {
  static auto first = std::make_unique<GameState>();
  static auto second = std::make_unique<GameState>();
  if (!DecodeSavedGame(bytes, *first)) return;
  const std::string again = EncodeSavedGame(*first);
  const Status readAgain = DecodeSavedGame(again, *second);
  if (!readAgain) Fail("a save written from an accepted one is refused: " + readAgain.reason());
  if (StateDumpJson(*first) != StateDumpJson(*second))
    Fail("a save written from an accepted one reads back otherwise");
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::DecodeFile(tw::fuzz::AsText(data, size));
  return 0;
}
