// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "tournament/field.h"

#include <utility>

namespace tw {

namespace {

// Made-up people, none longer than 14 characters, so that a name stays clear
// of the weights beside it on the standings panels.
constexpr const char* kComputerAnglers[kMainPlayerSlot] = {
    "Orrin Tasker",  "Delbert Quill", "Wendell Brack",  "Lyle Ostrander", "Cletus Ambry",
    "Merle Dunagan", "Virgil Stowe",  "Amos Pettibone", "Harlan Voss",    "Rufus Kettle",
    "Boyd Ashcombe", "Ivy Tranter",   "Nadine Corliss", "Earl Pinchbeck", "Homer Gaddis",
    "Ada Wexley",    "Lon Birtwell",  "Floyd Marchant", "Ezra Quarles",   "Reena Whitsett",
    "Jody Trammel",  "Otis Farraday", "Dale Brinker",   "Selma Oakhurst", "Royce Tilling",
    "Vern Halloway", "Mavis Crandle", "Ned Bristowe",   "Clem Fairbrook"};

// Entries 29 and 30 until the players' names replace them.
constexpr const char* kUnknownAngler = "Unknown Angler";

constexpr int kMaxDailyPounds = 21;  // whole pounds 0..21
constexpr int kMaxDailyHundredths = 100;

void SwapEntries(FieldState& f, int a, int b) {
  std::swap(f.roster[a], f.roster[b]);
  std::swap(f.totals[a], f.totals[b]);
}

// A tournament's first standings give the angler the entry in `slot`. An
// angler who is still in the roster from an earlier tournament is moved
// there with one exchange, so that no name stands in the field twice and
// the computer angler who held the slot keeps a place in the field.
void TakeSlot(FieldState& f, int slot, std::string_view name, double total) {
  const int at = FindEntry(f, name);
  if (at >= 0 && at != slot && at != kMainPlayerSlot) SwapEntries(f, at, slot);
  f.roster[slot] = name;
  f.totals[slot] = total;
}

void TakeTotal(FieldState& f, int entry, double total) {
  if (entry >= 0) f.totals[entry] = total;
}

int FindEntryFrom(const FieldState& f, std::string_view name, int from) {
  for (int i = from; i < kFieldSize; ++i)
    if (f.roster[i] == name) return i;
  return -1;
}

// The angler's own entry. Both anglers may go by one name: the first entry
// with it is then the main player's and the next the partner's, so that
// each keeps a total of his own.
int EntryOf(const GameState& s, Angler who) {
  const std::string_view name = s.angler(who).name.view();
  const int first = FindEntryFrom(s.field, name, 0);
  const bool oneName = s.angler(Angler::Main).name == s.angler(Angler::Partner).name.view();
  if (who == Angler::Main || !oneName || first < 0) return first;
  return FindEntryFrom(s.field, name, first + 1);
}

}  // namespace

const char* const kExtraComputerAngler = "Wade Thistle";

std::array<Text<25>, kFieldSize> StartingRoster() {
  std::array<Text<25>, kFieldSize> roster{};
  for (int i = 0; i < kMainPlayerSlot; ++i) roster[i] = kComputerAnglers[i];
  roster[kMainPlayerSlot] = kUnknownAngler;
  roster[kPartnerSlot] = kUnknownAngler;
  return roster;
}

int FindEntry(const FieldState& f, std::string_view name) { return FindEntryFrom(f, name, 0); }

int PlaceOf(const GameState& s, Angler who) { return EntryOf(s, who) + 1; }

bool IsAnglersEntry(const GameState& s, int entry) {
  const Text<25>& name = s.field.roster[entry];
  return name == s.angler(Angler::Main).name.view() ||
         name == s.angler(Angler::Partner).name.view();
}

void EnterAnglers(Game& g) {
  GameState& s = g.state;
  FieldState& f = s.field;
  const AnglerState& main = s.angler(Angler::Main);
  const AnglerState& partner = s.angler(Angler::Partner);
  if (s.tournament.dayNumber == 1) {
    TakeSlot(f, kMainPlayerSlot, main.name, main.tournamentTotal);
    TakeSlot(f, kPartnerSlot, s.setup.noPartner ? kExtraComputerAngler : partner.name.view(),
             partner.tournamentTotal);
    return;
  }
  TakeTotal(f, EntryOf(s, Angler::Main), main.tournamentTotal);
  if (!s.setup.noPartner) TakeTotal(f, EntryOf(s, Angler::Partner), partner.tournamentTotal);
}

void FishTheField(Game& g) {
  for (int i = 0; i < kFieldSize; ++i) {
    const int pounds = g.Random(kMaxDailyPounds + 1);
    const int hundredths = g.Random(kMaxDailyHundredths + 1);
    if (!IsAnglersEntry(g.state, i)) g.state.field.totals[i] += pounds + hundredths / 100.0;
  }
}

void SortStandings(FieldState& f, int lo, int hi) {
  const double pivot = f.totals[(lo + hi) / 2];
  int i = lo, j = hi;
  do {
    while (f.totals[i] > pivot) ++i;
    while (f.totals[j] < pivot) --j;
    if (i <= j) {
      SwapEntries(f, i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) SortStandings(f, lo, j);
  if (i < hi) SortStandings(f, i, hi);
}

}  // namespace tw
