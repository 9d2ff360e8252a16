// Part of Tarnwick, under the MIT licence (see LICENSE).
// BIGF.TXT and BIGS.TXT, the honor rolls: read and sorted, both boards shown,
// the printed reports, and the files written again: what the game writes it
// must read back as the same records. (The state dump of any record's texts
// is the saved game harness's.)
//
// The input is the big-fish file; from its first form feed on, what follows
// is the heavy-stringer file instead (without one, both files are the input).
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_rig.h"
#include "tournament/honor_rolls.h"

namespace tw::fuzz {
namespace {

// The records as text, in an order of their own: the sort leaves records of
// equal weight in no fixed order.
std::vector<std::string> RecordsOf(const HonorRollsState& h) {
  std::vector<std::string> records;
  for (const HonorRoll* roll : {&h.bigFish, &h.heavyStringer}) {
    const std::vector<std::string> lines = HonorRollLines(*roll);
    for (size_t k = 0; k + 5 <= lines.size(); k += 5) {
      std::string record;
      for (size_t f = k; f < k + 5; ++f) record += lines[f] + '\n';
      records.push_back(record);
    }
    records.push_back("--");
  }
  std::sort(records.begin(), records.end());
  return records;
}

struct RollsRig {
  FuzzGame rig;
  // Any key past each board.
  Script boards = FuzzGame::ScriptOf("key x\nkey x\n");
};

void ReadRolls(std::string_view input) {
  static RollsRig rolls;
  FuzzGame& rig = rolls.rig;
  Game& g = rig.game();
  rig.reset(rolls.boards);
  const size_t split = input.find('\f');
  rig.put(kBigFishFile, input.substr(0, split));
  rig.put(kHeavyStringerFile, split == input.npos ? input : input.substr(split + 1));

  if (!Survives([&] { LoadHonorRolls(g); })) return;
  const std::vector<std::string> read = RecordsOf(g.state.honorRolls);
  (void)BigFishReport(g.state);
  (void)HeavyStringerReport(g.state);
  Survives([&] { ShowHonorRolls(g); });

  Survives([&] {
    SaveHonorRolls(g);
    LoadHonorRolls(g);
  });
  if (RecordsOf(g.state.honorRolls) != read) Fail("the honor rolls written read back otherwise");
}

}  // namespace
}  // namespace tw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::ReadRolls(tw::fuzz::AsText(data, size));
  return 0;
}
