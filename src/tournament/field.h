// Part of Tarnwick, under the MIT licence (see LICENSE).
// The tournament's field: a roster of 31 anglers with their totals. The 29
// computer anglers do not fish on the map; after each weigh-in each of them
// catches a random weight. The players' own entries are found by name.
#pragma once

#include <array>
#include <string_view>

#include "core/game.h"

namespace tw {

// The extra computer angler who takes the partner's entry in a one-player
// game.
extern const char* const kExtraComputerAngler;

// The first entry from 0 up that carries the name; -1 when there is none.
int FindEntry(const FieldState& f, std::string_view name);
// The angler's place, 1..31: one more than the number of the angler's entry
// (the first with the angler's name; when both anglers go by one name, the
// partner's is the second).
int PlaceOf(const GameState& s, Angler who);
// An entry that carries either angler's name.
bool IsAnglersEntry(const GameState& s, int entry);

// The anglers' tournament totals into their entries: on the first day into
// entries 29 and 30 (the partner's taken by the extra computer angler in a
// one-player game), on later days into the entries found by name.
void EnterAnglers(Game& g);
// Every computer angler's catch of the day: 0.00 to 22.00 lb each. The
// random numbers are drawn for every entry, the anglers' own included.
void FishTheField(Game& g);
// Sort entries lo..hi by total, largest first, each name moving with its
// total. Equal totals land wherever this quicksort leaves them.
void SortStandings(FieldState& f, int lo, int hi);

}  // namespace tw
