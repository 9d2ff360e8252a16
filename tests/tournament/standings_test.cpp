// Part of Tarnwick, under the MIT licence (see LICENSE).
// The field and the standings: the roster, the field's catch, the sort, the
// lunker, the prizes, the panels and their printouts.
#include "tournament/standings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "tournament/field.h"
#include "tournament/tournament_rig.h"

namespace tw::testing {
namespace {

// Drives the tournament code at three levels: a bare FieldState, single steps on a game's state,
// and whole panels run with scripted keys. Each panel test sets names, totals or the day number
// first, because the panel works from them when it runs. With no key script, run() gives false and
// the panel can still be read from page(); with a key that ends the panel it gives true, and after
// P the output is in printed(). Catches and prizes are random, so expected rows are built from the
// state after the run, or results are checked against ranges.
std::vector<std::string> Names(const FieldState& f, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(f.roster[i].str());
  return names;
}

TEST(Roster, ThirtyOneEntriesOfWhichTwentyNineAreComputerAnglers) {
  const GameState s;
  std::set<std::string> names;
  for (int i = 0; i < kMainPlayerSlot; ++i) {
    const std::string name = s.field.roster[i].str();
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 14u) << name;  // clear of the weights on the panels
    names.insert(name);
  }
  // A set drops duplicates, so 29 here proves that no two computer anglers share a name. Looking
  // up an entry by name depends on that.
  EXPECT_EQ(names.size(), 29u);
  EXPECT_EQ(s.field.roster[kPartnerSlot], "Unknown Angler");
  // The spare computer angler must not be among the 29: in a one-player game he takes the
  // partner's entry, and his name would then stand in the field twice.
  EXPECT_EQ(names.count(kExtraComputerAngler), 0u);
}

TEST(SortStandings, EqualTotalsLandWhereTheQuicksortLeavesThem) {
  FieldState f;
  const char* names[] = {"A", "B", "C", "D", "E"};
  // Only two distinct values, so the result depends on how ties fall: B and D share 7, while A, C
  // and E share 5.
  const double totals[] = {5, 7, 5, 7, 5};
  for (int i = 0; i < 5; ++i) {
    f.roster[i] = names[i];
    f.totals[i] = totals[i];
  }
  SortStandings(f, 0, 4);
  // Not the order a stable sort gives (B D A C E).
  EXPECT_EQ(Names(f, 5), (std::vector<std::string>{"D", "B", "E", "A", "C"}));
  EXPECT_EQ(f.totals[0], 7);
  EXPECT_EQ(f.totals[2], 5);
  EXPECT_EQ(f.roster[5], "Merle Dunagan");  // entries outside lo..hi stay put
}

TEST(SortStandings, TheWholeFieldLargestFirstEachNameWithItsTotal) {
  TournamentGame t;
  FieldState& f = t.state().field;
  // Whole parts repeat but the hundredths differ, so no two totals are equal: entry 1 gets 7.01,
  // entry 24 gets 7.24. With a tie, a name that had taken another entry's total could go
  // unnoticed.
  for (int i = 0; i < kFieldSize; ++i) f.totals[i] = (i * 7919) % 23 + i / 100.0;
  // A copy from before the sort, which moves names and totals in place; each name is looked up
  // here to learn the total it had.
  const FieldState before = f;
  SortStandings(f, 0, kFieldSize - 1);
  EXPECT_TRUE(std::is_sorted(f.totals.begin(), f.totals.end(), std::greater<>()));
  for (int i = 0; i < kFieldSize; ++i) {
    const int was = FindEntry(before, f.roster[i]);
    ASSERT_GE(was, 0);
    EXPECT_EQ(before.totals[was], f.totals[i]) << f.roster[i].str();
  }
}

TEST(Field, ComputerAnglersCatchUpToTwentyTwoPoundsTheAnglersNothing) {
  TournamentGame t;
  GameState& s = t.state();
  // Starting from 3.0 rather than 0 shows that the catch is added to the running total and does
  // not replace it.
  s.field.totals.fill(3.0);
  FishTheField(t.g());
  int grew = 0;
  for (int i = 0; i < kFieldSize; ++i) {
    const double catchOfDay = s.field.totals[i] - 3.0;
    if (IsAnglersEntry(s, i)) {
      EXPECT_EQ(catchOfDay, 0.0) << i;
    } else {
      EXPECT_GE(catchOfDay, 0.0);
      EXPECT_LE(catchOfDay, 22.0);
      grew += catchOfDay > 0;
    }
  }
  // A computer angler may catch nothing, so this asks for more than 20 of the 29 rather than all
  // of them.
  EXPECT_GT(grew, 20);
}

TEST(Field, TheFirstDayPutsTheAnglersInTheLastTwoEntries) {
  TournamentGame t;
  GameState& s = t.state();
  s.angler(Angler::Main).tournamentTotal = 6.5;
  s.angler(Angler::Partner).tournamentTotal = 4.0;
  // The day number is left at its starting value, the first day, so the anglers go to fixed
  // entries and are not looked up by name.
  EnterAnglers(t.g());
  EXPECT_EQ(s.field.roster[29], "MARGE TOLLIVER");
  EXPECT_EQ(s.field.totals[29], 6.5);
  EXPECT_EQ(s.field.roster[30], "SID OKAFOR");
  EXPECT_EQ(s.field.totals[30], 4.0);
}

TEST(Field, LaterDaysFindTheAnglersByName) {
  TournamentGame t;
  GameState& s = t.state();
  s.tournament.dayNumber = 2;
  std::swap(s.field.roster[3], s.field.roster[29]);  // the main player sorted up to 4th
  s.angler(Angler::Main).tournamentTotal = 12.25;
  s.angler(Angler::Partner).tournamentTotal = 1.5;
  EnterAnglers(t.g());
  EXPECT_EQ(s.field.totals[3], 12.25);
  // Had the first day's rule been used, the 12.25 would have landed here, under a computer
  // angler's name.
  EXPECT_EQ(s.field.totals[29], 0.0);  // the computer angler now there
  EXPECT_EQ(s.field.totals[30], 1.5);
  EXPECT_EQ(PlaceOf(s, Angler::Main), 4);
  // A place is the index plus one, not a ranking by weight: the partner's 1.5 beats the 0.0 in
  // entry 29, yet entry 30 is still place 31. PlaceOf therefore means something only once the
  // field is sorted.
  EXPECT_EQ(PlaceOf(s, Angler::Partner), 31);
}

// Both anglers may give the same name: the first entry with it is the main
// player's, the next the partner's, and each takes its own angler's total.
TEST(Field, AnglersOfOneNameKeepAnEntryEach) {
  TournamentGame t;
  GameState& s = t.state();
  s.tournament.dayNumber = 2;
  s.angler(Angler::Partner).name = "MARGE TOLLIVER";
  std::swap(s.field.roster[3], s.field.roster[29]);
  s.field.roster[10] = "MARGE TOLLIVER";
  // Old totals, different from the new ones, so that a missed entry shows. If both lookups stopped
  // at the first match, entry 3 would end with 1.5 and entry 10 would keep its 1.0.
  s.field.totals[3] = 8.0;
  s.field.totals[10] = 1.0;
  s.angler(Angler::Main).tournamentTotal = 12.25;
  s.angler(Angler::Partner).tournamentTotal = 1.5;
  EnterAnglers(t.g());
  EXPECT_EQ(s.field.totals[3], 12.25);
  EXPECT_EQ(s.field.totals[10], 1.5);
  EXPECT_EQ(PlaceOf(s, Angler::Main), 4);
  EXPECT_EQ(PlaceOf(s, Angler::Partner), 11);
}

TEST(Field, ANewTournamentKeepsEveryNameOnceAndTheComputerAnglersAll) {
  // Left by an earlier tournament: the main player 4th, the partner 1st.
  TournamentGame t;
  GameState& s = t.state();
  std::swap(s.field.roster[3], s.field.roster[29]);
  std::swap(s.field.roster[0], s.field.roster[30]);
  // After the swaps these are the computer anglers who came from entries 3 and 0. EnterAnglers has
  // to move them back there; simply writing the anglers' names over them would lose both and leave
  // MARGE TOLLIVER and SID OKAFOR in the field twice.
  const std::string displaced29 = s.field.roster[29].str(), displaced30 = s.field.roster[30].str();
  s.angler(Angler::Main).tournamentTotal = 2.0;
  EnterAnglers(t.g());
  EXPECT_EQ(s.field.roster[29], "MARGE TOLLIVER");
  EXPECT_EQ(s.field.roster[30], "SID OKAFOR");
  EXPECT_EQ(s.field.roster[3], displaced29);
  EXPECT_EQ(s.field.roster[0], displaced30);
  std::set<std::string> names;
  for (const auto& name : s.field.roster) names.insert(name.str());
  EXPECT_EQ(names.size(), size_t(kFieldSize));
}

TEST(Field, AOnePlayerGameGivesEntryThirtyToAComputerAnglerWhoFishes) {
  TournamentGame t("key Space\n");
  GameState& s = t.state();
  s.setup.noPartner = true;
  s.angler(Angler::Partner).name = "NO PARTNER";
  s.field.roster[kPartnerSlot] = "Unknown Angler";
  ASSERT_TRUE(t.run(ShowStandings));
  EXPECT_EQ(FindEntry(s.field, "Unknown Angler"), -1);
  // Found by name, because the standings are sorted during the run and he need not still be in
  // entry 30.
  const int extra = FindEntry(s.field, kExtraComputerAngler);
  ASSERT_GE(extra, 0);
  EXPECT_FALSE(IsAnglersEntry(s, extra));
  // Everybody but the main player has fished: 30 entries above 0 as a rule.
  int fished = 0;
  for (double total : s.field.totals) fished += total > 0;
  // The margin of two allows for computer anglers who caught nothing.
  EXPECT_GE(fished, 28);
}

TEST(Lunker, AComputerAnglersWhenNeitherAnglerLandedABigFish) {
  std::set<double> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    TournamentGame t("key Space\n");
    t.g().random.seed(seed);
    ASSERT_TRUE(t.run(ShowStandings));
    // When neither angler has a big fish, the computer angler's lunker weight is left in the main
    // player's bigFishWeight, so it is read from there.
    const double w = t.state().angler(Angler::Main).bigFishWeight;
    EXPECT_GE(w, 8.5);
    EXPECT_LE(w, 11.9 + 1e-9);
    EXPECT_NEAR(w * 10, std::round(w * 10), 1e-6);
    // Rounded to whole tenths so that equal weights count once in the set. From 8.5 to 11.9 there
    // are 35 possible values, and 40 seeds must give at least 9 of them.
    seen.insert(std::round(w * 10));
  }
  EXPECT_GT(seen.size(), 8u);
}

TEST(StandingsPanel, BothAnglersLandedABigFishThePartnersIsHeavier) {
  TournamentGame t;
  GameState& s = t.state();
  s.angler(Angler::Main).bigFishToday = true;
  s.angler(Angler::Main).bigFishWeight = 8.1;
  s.angler(Angler::Partner).bigFishToday = true;
  s.angler(Angler::Partner).bigFishWeight = 9.25;
  EXPECT_FALSE(t.run(ShowStandings));
  ExpectDotText(t.page(), 10, 145, 1, "The Daily Lunker Weighed 9.25 Lbs.");
  ExpectDotText(t.page(), 10, 155, 1, "You win the daily Lunker Award of $5000");
  // Showing the partner's 9.25 must not overwrite the main player's own weight.
  EXPECT_EQ(s.angler(Angler::Main).bigFishWeight, 8.1);
}

TEST(StandingsPanel, EveryRowInItsPlace) {
  TournamentGame t;
  GameState& s = t.state();
  s.setup.skill = Skill::Intermediate;
  s.tournament.dayNumber = 2;
  std::swap(s.field.roster[0], s.field.roster[29]);  // a good first day
  // Yesterday's total. The row below must show 45.50, which proves that the angler's own total
  // replaced it before the panel was drawn.
  s.field.totals[0] = 30.0;
  s.angler(Angler::Main).tournamentTotal = 45.5;  // no computer angler can catch up
  s.angler(Angler::Partner).bigFishToday = true;
  s.angler(Angler::Partner).bigFishWeight = 7.75;
  EXPECT_FALSE(t.run(ShowStandings));
  const Page& page = t.page();
  // Pages are indexed by row, then column, while the text helpers take x before y.
  EXPECT_EQ(page[0][1], 7);
  EXPECT_EQ(page[190][318], 7);
  EXPECT_EQ(page[190][319], 0);
  ExpectDotText(page, 10, 14, 1, "Tournament Standings:  DAY 2 Skill: Intermediate");
  ExpectDotText(page, 50, 22, 1, "ANGLER           TOT. WGT.     ");
  ExpectDotText(page, 10, 27, 1, std::string(49, '-'));
  ExpectDotText(page, 10, 35, 4, "1.  MARGE TOLLIVER");
  ExpectDotText(page, 154, 35, 4, "45.50lbs");
  for (int p = 1; p < 10; ++p) {
    // Place 10 has one space fewer after its point, so each label is four characters wide and the
    // names line up.
    const std::string place = std::to_string(p + 1) + (p < 9 ? ".  " : ". ");
    ExpectDotText(page, 10, 35 + 10 * p, 1, place + s.field.roster[p].str());
    ExpectDotText(page, 154, 35 + 10 * p, 1, Fixed(s.field.totals[p], 3, 2) + "lbs");
  }
  EXPECT_EQ(ReadDotText(page, 236, 45, 8, 1), "        ");  // no winnings before the end
  ExpectDotText(page, 10, 145, 1, "The Daily Lunker Weighed 7.75 Lbs.");
  ExpectDotText(page, 10, 155, 1, "Your Partner won then lunker award of $5000");
  ExpectDotText(page, 10, 165, 1, "You finished in position:");
  ExpectDotText(page, 160, 165, 1, "1 Tot. Wgt.= 45.50 lbs");
  ExpectDotText(page, 10, 175, 1, "Your partner finished in:");
  // The partner's place depends on the random catches of the others, so it is taken from the
  // sorted field.
  ExpectDotText(page, 160, 175, 1,
                std::to_string(PlaceOf(s, Angler::Partner)) + " Tot. Wgt.= 0.00 lbs");
  ExpectDotText(page, 10, 185, 4, "P to print, any key to continue tournament... ");
}

// The standings of the last day printed; the prizes read back from the paper.
TEST(StandingsPrintout, TheFinalStandingsWithThePrizes) {
  TournamentGame t("key P\n");
  GameState& s = t.state();
  s.tournament.dayNumber = 3;
  s.setup.skill = Skill::Professional;
  s.angler(Angler::Main).bigFishToday = true;
  s.angler(Angler::Main).bigFishWeight = 10.0;
  s.angler(Angler::Main).tournamentTotal = 30.25;
  s.angler(Angler::Partner).tournamentTotal = 1.0;
  ASSERT_TRUE(t.run(ShowStandings));
  const std::vector<std::string> paper = t.printed();
  // Four heading lines, ten places, a blank line, two lines on the lunker, one for each angler's
  // finish, and the form feed.
  ASSERT_EQ(paper.size(), 20u);
  EXPECT_EQ(paper[0], "Tournament Location: GLASSWATER RESERVOIR");
  EXPECT_EQ(paper[1], "Tournament Standings: FINAL  Skill: PRO Mode");
  EXPECT_EQ(paper[2], "        ANGLER               TOTAL WEIGHT        WINNINGS");
  EXPECT_EQ(paper[3], std::string(60, '-'));
  // The first prize is random, so it is read back from the paper and the other nine are worked out
  // from it: 40000 would give 30000, then 22500.
  const double first = std::stod(paper[4].substr(paper[4].find('$') + 1));
  EXPECT_GE(first, 30000);
  EXPECT_LE(first, 99993);
  double prize = first;
  for (int p = 0; p < 10; ++p) {
    std::string line = (p < 9 ? " " : "") + std::to_string(p + 1) + ".  ";
    std::string name = s.field.roster[p].str();
    // The subtraction is unsigned and would wrap for a name over 25 characters; the roster cuts
    // names to 25.
    line += name + std::string(25 - name.size(), ' ');
    line += Fixed(s.field.totals[p], 3, 2) + " lbs.";
    line += "         $" + Fixed(prize, 7, 2);
    EXPECT_EQ(paper[4 + p], line);
    prize *= 0.75;  // the first prize times 0.75 to the power of place minus one
  }
  EXPECT_EQ(paper[14], " ");
  EXPECT_EQ(paper[15], "The Daily Lunker weighed 10.00 Lbs.");
  EXPECT_EQ(paper[16], "You win the daily lunker award of $5000");
  EXPECT_EQ(paper[17], "You finished in position " + std::to_string(PlaceOf(s, Angler::Main)) +
                           "  Total Weight: 30.25 lbs.");
  EXPECT_EQ(paper[18], "Your PARTNER finished in position " +
                           std::to_string(PlaceOf(s, Angler::Partner)) +
                           "  Total Weight: 1.00 lbs.");
  EXPECT_EQ(paper[19], "\f");
}

TEST(StandingsPrintout, ADayOfAOnePlayerGame) {
  TournamentGame t("key p\n");
  GameState& s = t.state();
  s.setup.noPartner = true;
  s.angler(Angler::Partner).name = "NO PARTNER";
  s.angler(Angler::Main).tournamentTotal = 3.5;
  ASSERT_TRUE(t.run(ShowStandings));
  const std::vector<std::string> paper = t.printed();
  // One line fewer than with two anglers: there is no partner's finish to report.
  ASSERT_EQ(paper.size(), 19u);
  EXPECT_EQ(paper[1], "Tournament Standings: Day 1 Skill: Novice");
  EXPECT_EQ(paper[2], "        ANGLER               TOTAL WEIGHT");
  for (int p = 0; p < 10; ++p) {
    std::string name = s.field.roster[p].str();
    // Before the final day a line carries no prize and ends with a space after "lbs.".
    EXPECT_EQ(paper[4 + p], (p < 9 ? " " : "") + std::to_string(p + 1) + ".  " + name +
                                std::string(25 - name.size(), ' ') +
                                Fixed(s.field.totals[p], 3, 2) + " lbs. ");
  }
  const std::string award = "The daily lunker award went to ";
  ASSERT_EQ(paper[16].substr(0, award.size()), award);
  // The winner is drawn at random, so the name is cut from the line and only has to be someone in
  // the field other than the main player.
  const std::string winner = paper[16].substr(award.size());
  EXPECT_GE(FindEntry(s.field, winner), 0);
  EXPECT_NE(winner, "MARGE TOLLIVER");
  EXPECT_EQ(paper[17], "You finished in position " + std::to_string(PlaceOf(s, Angler::Main)) +
                           "  Total Weight: 3.50 lbs.");
  EXPECT_EQ(paper[18], "\f");
}

TEST(FieldStandings, AllThirtyOneOnOnePanelAnglersInRed) {
  TournamentGame t;
  GameState& s = t.state();
  // Already in falling order, so entry numbers and places agree: entry 16 weighs 24.00 and heads
  // the second column as number 17.
  for (int i = 0; i < kFieldSize; ++i) s.field.totals[i] = 40.0 - i;
  s.field.roster[4] = "AN ANGLER WITH A LONG NAME";  // cut to 25, shown to 16
  EXPECT_FALSE(t.run(ShowFieldStandings));
  const Page& page = t.page();
  ExpectDotText(page, 10, 10, 1, "Field Standings:");
  ExpectDotText(page, 10, 20, 1, "   Angler           Wgt.        Angler        Wgt");
  ExpectDotText(page, 10, 27, 1, std::string(50, '-'));
  ExpectDotText(page, 10, 33, 1, "1 " + s.field.roster[0].str());
  ExpectDotText(page, 121, 33, 1, "40.00");
  ExpectDotText(page, 10, 57, 1, "5 AN ANGLER WITH A");
  for (int y = 52; y < 57; ++y) EXPECT_NE(page[y][10 + 6 * 18], 1);  // no 17th character, "L"
  // Rows are 6 apart, so the sixteenth stands at 33 + 15 * 6 = 123, and the right column starts
  // again at 33.
  ExpectDotText(page, 10, 123, 1, "16 " + s.field.roster[15].str());
  ExpectDotText(page, 165, 33, 1, "17 " + s.field.roster[16].str());
  ExpectDotText(page, 280, 33, 1, "24.00");
  ExpectDotText(page, 165, 111, 4, "30 MARGE TOLLIVER");
  ExpectDotText(page, 280, 111, 4, "11.00");
  ExpectDotText(page, 165, 117, 4, "31 SID OKAFOR");
  ExpectDotText(page, 10, 170, 4, "Press P to print Field Standings, or any");
  ExpectDotText(page, 10, 180, 4, "other key to quit or fish again...");
}

TEST(FieldStandingsPrintout, EveryEntryOnPaper) {
  TournamentGame t("key P\n");
  GameState& s = t.state();
  for (int i = 0; i < kFieldSize; ++i) s.field.totals[i] = 62.5 - 2 * i;
  ASSERT_TRUE(t.run(ShowFieldStandings));
  std::vector<std::string> expected = {
      "   Field Standings:", "         ANGLER              FINAL WEIGHT", std::string(45, '-')};
  for (int i = 0; i < kFieldSize; ++i) {
    const std::string name = s.field.roster[i].str();
    expected.push_back((i < 9 ? " " : "") + std::to_string(i + 1) + ".  " + name +
                       std::string(25 - name.size(), ' ') + Fixed(s.field.totals[i], 3, 2) +
                       " lbs.");
  }
  expected.push_back("\f");
  EXPECT_EQ(t.printed(), expected);
  // One line written out in full, so that the layout does not rest only on the loop above, which
  // builds its padding by formula. Index 4 is the second entry, after three heading lines: 62.5 -
  // 2 = 60.50.
  EXPECT_EQ(expected[4], " 2.  Delbert Quill            60.50 lbs.");
}

TEST(FieldStandingsPrintout, ThePanelClosesWhenThePrinterIsNotReady) {
  TournamentGame t("key P\nkey x\n");
  // The directory does not exist, so the printer's file cannot be opened when P is pressed.
  t.platform->printer.setDestination(::testing::TempDir() + "no-such-dir/lpt1.txt");
  EXPECT_TRUE(t.run(ShowFieldStandings));
  EXPECT_EQ(t.page()[100][100], 0);  // the screen as it was
}

}  // namespace
}  // namespace tw::testing
