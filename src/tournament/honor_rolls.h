// Part of Tarnwick, under the MIT licence (see LICENSE).
// The two honor rolls: the BIG FISH roll of the heaviest single bass and the
// HEAVY STRINGER roll of the heaviest three-day totals, ten records each,
// kept in two text files from one run of the program to the next, and the
// official's certificate that puts a record fish on its plaque.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "platform/datetime.h"

namespace tw {

constexpr std::string_view kBigFishFile = "BIGF.TXT";
constexpr std::string_view kHeavyStringerFile = "BIGS.TXT";
// A roll file holds ten short records, well under a kilobyte.
constexpr size_t kRollFileLimit = 16 * 1024;

// The least a fish must weigh to enter the big-fish roll at all.
constexpr double kLegalRecordWeight = 1.0;

// --- The record files ---------------------------------------------------------

// At program start: a file of ten default records for each roll whose file
// cannot be read.
void CreateDefaultHonorRolls(Game& g);
// Start-up's step: the files made ready, and read in so that the rolls are
// at hand before the first lake (each lake load reads them again).
void PrepareHonorRollFiles(Game& g);
// Both files read into the tables (names upper-cased and cut), then sorted.
void LoadHonorRolls(Game& g);
// Both tables sorted heaviest first, and the tenth-place weights taken.
void SortHonorRolls(GameState& s);
// After a new record: sorted, and both files written again.
void SaveHonorRolls(Game& g);

// A record weight as a number; a text that is no number counts as 0.
double RecordWeight(std::string_view text);
// Ten records, five lines each, as a record file holds them.
std::vector<std::string> HonorRollLines(const HonorRoll& roll);

// --- Thresholds ------------------------------------------------------------------

// The big-fish tenth place, read from the first five characters of its
// weight: a landed fish must weigh more (and at least 1.0 lb) to enter.
double BigFishTenthWeight(const Game& g);
bool EarnsBigFishRecord(const Game& g, double weight);
// The heavy-stringer tenth place: a three-day total that is greater
// enters the Hall of Fame.
double HeavyStringerTenthWeight(const Game& g);
// Both tenth-place weights taken afresh from the tables (a record just
// added may have moved them).
void RefreshTenthPlaceWeights(Game& g);

// --- Records and certificates ------------------------------------------------------

// "month/day/yy" without leading zeros on month and day.
std::string RecordDate(const DateTime& date);
// "NOV", "INT" or "PRO" by skill level, and " (PRAC)" in practice mode.
std::string RecordSkill(const GameState& s);

// The fish just landed (CurrentFishWeight) beat the tenth big fish: the
// fanfare, the official's certificate, and the angler on the plaque.
void AwardBigFish(Game& g, Angler who);
// The angler's tournament total becomes the tenth heavy stringer.
void AddHeavyStringer(Game& g, Angler who);
// The Hall of Fame announcement for an angler whose three-day total beat
// the tenth heavy stringer, and the new record where the skill allows one.
void CheckHallOfFame(Game& g, Angler who);

// --- The boards and the paper ---------------------------------------------------------

// V: both boards in turn, each printable.
void ShowHonorRolls(Game& g);

std::vector<std::string> BigFishReport(const GameState& s);
std::vector<std::string> HeavyStringerReport(const GameState& s);

}  // namespace tw
