// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "tournament/standings.h"

#include <string>

#include "tournament/field.h"
#include "tournament/printing.h"
#include "ui/dot_text.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/number_text.h"
#include "ui/pointers.h"

namespace tw {

namespace {

// Draws the tournament standings after a weigh-in and the list of the whole field, and makes the
// printed copy of both. ShowStandings settles the day first: the lunker's weight, then the field's
// catch, then the sort. It fills one Standings record that the panel and the printout both read,
// so the randomly drawn prize and award winner agree between them. The rows come straight from the
// field's roster and totals, parallel arrays in which index p stands for place p + 1 once sorted.
// Both screens keep what lies under their panel and put it back on closing.
constexpr int kPanelFill = 7, kInk = 1, kHighlight = 4;
constexpr int kFinalDay = 3;
constexpr int kPrizePlaces = 10;
constexpr double kNextPlaceShare = 0.75;

// A computer angler's lunker, when neither player landed a fish over
// 7.5 lb: 8.5 to 11.9 lb in tenths.
constexpr double kComputerLunkerBase = 8.5;

// The standings panel and the field-standings panel.
constexpr int kStandingsRight = 318, kStandingsBottom = 190;
constexpr int kFieldRight = 319, kFieldBottom = 190;
constexpr int kFieldColumnRows = 16;  // entries 0..15 on the left, 16..30 on the right

enum class Award { Main, Partner, Computer };

// What the standings panel and its printout both show.
struct Standings {
  // Must be set before anything is drawn or printed: IsFinal reads it to choose the final wording
  // and to show the winnings.
  int day = 1;
  std::string skillText;
  std::string lunkerWeight;
  Award award = Award::Computer;
  // Stays empty for Award::Main and Award::Partner, whose lines name nobody.
  std::string awardWinner;  // a computer angler's (or the partner's) name
  double firstPrize = 0.0;
  int mainPlace = 0, partnerPlace = 0;
};

bool IsFinal(const Standings& st) { return st.day == kFinalDay; }

// Practice is tested first because its text replaces the skill's name altogether. The result
// brings its own leading blanks, since the callers join it straight onto the day number.
std::string SkillText(const SetupState& setup) {
  if (setup.practice) return "  PRO (PRACTICE)";
  const std::string name(SkillName(setup.skill));
  return setup.skill == Skill::Professional ? " Skill: " + name + " Mode" : " Skill: " + name;
}

// The heavier of the two anglers' big fish; when neither landed one, a
// computer angler's takes the main player's place.
std::string DailyLunker(Game& g) {
  AnglerState& main = g.angler(Angler::Main);
  const AnglerState& partner = g.angler(Angler::Partner);
  if (!main.bigFishToday && !partner.bigFishToday) {
    const int pounds = g.Random(4);
    const int tenths = g.Random(5);
    // The weight goes into the main player's record, but bigFishToday stays false, so
    // ChooseLunkerAward still looks for a winner in the field. Draws of 2 and 3 give 8.5 + 2 + 0.3
    // = 10.8 lb.
    main.bigFishWeight = kComputerLunkerBase + pounds + tenths / 10.0;
  }
  const double weight =
      partner.bigFishWeight > main.bigFishWeight ? partner.bigFishWeight : main.bigFishWeight;
  return Text<6>(RealToText(weight, 3, 2)).str();
}

// The lunker award goes to an angler who landed a fish over 7.5 lb, the main
// player first; otherwise to anybody in the field but the main player.
void ChooseLunkerAward(Game& g, Standings& st) {
  const GameState& s = g.state;
  if (s.angler(Angler::Main).bigFishToday) {
    st.award = Award::Main;
  } else if (s.angler(Angler::Partner).bigFishToday) {
    st.award = Award::Partner;
  } else {
    st.award = Award::Computer;
    int entry;
    // Draws again whenever the main player's own name comes up, so the loop ends only if the
    // roster holds some other name. The partner's name is not passed over and can win here too.
    do entry = g.Random(kFieldSize);
    while (s.field.roster[entry] == s.angler(Angler::Main).name.view());
    st.awardWinner = s.field.roster[entry].str();
  }
}

// The panel's wording is kept as it always read, "then" included; the
// printout words it properly.
std::string PanelAwardLine(const Standings& st) {
  // The Computer case breaks out to the return below the switch, the one line that needs
  // awardWinner.
  switch (st.award) {
    case Award::Main: return "You win the daily Lunker Award of $5000";
    case Award::Partner: return "Your Partner won then lunker award of $5000";
    case Award::Computer: break;
  }
  return "The daily Lunker Award went to " + st.awardWinner;
}

std::string PrintedAwardLine(const Standings& st) {
  switch (st.award) {
    case Award::Main: return "You win the daily lunker award of $5000";
    case Award::Partner: return "Your PARTNER won the daily lunker award of $5000";
    case Award::Computer: break;
  }
  return "The daily lunker award went to " + st.awardWinner;
}

// The extra blank after a single digit keeps the names in line: "9.  " and "10. " are both four
// characters long.
std::string PlaceText(int place) { return IntToText(place) + (place < 10 ? ".  " : ". "); }

// " 1.  " for places 1 to 9, "10.  " and on for the others: the printouts'
// place column.
std::string PrintedPlace(int place) { return (place < 10 ? " " : "") + IntToText(place) + ".  "; }

int EntryColour(const GameState& s, int entry) {
  return IsAnglersEntry(s, entry) ? kHighlight : kInk;
}

std::string FinishLine(int place, double total) {
  return IntToText(place) + " Tot. Wgt.= " + RealToText(total, 2, 2) + " lbs";
}

// The first prize: 30000 dollars and seven random sums of up to 9999.
double FirstPrize(Game& g) {
  // This line makes the first of the seven draws and the loop the other six, so the prize lies
  // between 30000 and 30000 + 7 * 9999 = 99993.
  double prize = 30000 + g.Random(10000);
  for (int k = 0; k < 6; ++k) prize += g.Random(10000);
  return prize;
}

// Each place down to the tenth gets three quarters of the place above it.
double PrizeForPlace(double firstPrize, int place) {
  // For place 1 the loop does not run and the first prize comes back whole. From a first prize of
  // 40000, place 2 gets 30000 and place 3 gets 22500.
  double prize = firstPrize;
  for (int p = 2; p <= place; ++p) prize *= kNextPlaceShare;
  return prize;
}

void DrawStandingsRows(Game& g, const Standings& st) {
  const GameState& s = g.state;
  for (int p = 0; p < kPrizePlaces; ++p) {
    // The ten rows run from y 35 to y 125, clear of the lunker line at 145.
    const int y = 35 + 10 * p;
    const int colour = EntryColour(s, p);
    DrawDotText(g, 10, y, colour, PlaceText(p + 1) + s.field.roster[p].str());
    DrawDotText(g, 154, y, colour, RealToText(s.field.totals[p], 3, 2) + "lbs");
    if (IsFinal(st))
      DrawDotText(g, 236, y, colour, "$" + RealToText(PrizeForPlace(st.firstPrize, p + 1), 6, 2));
  }
}

void DrawStandingsPanel(Game& g, const Standings& st) {
  const GameState& s = g.state;
  const bool final = IsFinal(st);
  DrawDotText(g, 10, 14, kInk,
              final ? "Tournament Standings:  FINAL " + st.skillText
                    : "Tournament Standings:  DAY " + IntToText(st.day) + st.skillText);
  DrawDotText(
      g, 50, 22, kInk,
      final ? "ANGLER           TOT. WGT.     WINNINGS" : "ANGLER           TOT. WGT.     ");
  DrawDotText(g, 10, 27, kInk, std::string(49, '-'));
  DrawStandingsRows(g, st);
  DrawDotText(g, 10, 145, kInk, "The Daily Lunker Weighed " + st.lunkerWeight + " Lbs.");
  DrawDotText(g, 10, 155, kInk, PanelAwardLine(st));
  DrawDotText(g, 10, 165, kInk, "You finished in position: ");
  DrawDotText(g, 160, 165, kInk, FinishLine(st.mainPlace, s.angler(Angler::Main).tournamentTotal));
  // partnerPlace is filled in even for a one-player game, so this test is what keeps a partner's
  // line off the panel; StandingsReport makes the same test.
  if (!s.setup.noPartner) {
    DrawDotText(g, 10, 175, kInk, "Your partner finished in: ");
    DrawDotText(g, 160, 175, kInk,
                FinishLine(st.partnerPlace, s.angler(Angler::Partner).tournamentTotal));
  }
  DrawDotText(g, 10, 185, kHighlight,
              final ? "Press P to print, any key to END... "
                    : "P to print, any key to continue tournament... ");
}

std::vector<std::string> StandingsReport(const GameState& s, const Standings& st) {
  const bool final = IsFinal(st);
  std::vector<std::string> lines;
  lines.push_back("Tournament Location: " + s.lake.lakeName.str());
  lines.push_back("Tournament Standings: " +
                  (final ? "FINAL " + st.skillText : "Day " + IntToText(st.day) + st.skillText));
  lines.push_back(std::string("        ANGLER               TOTAL WEIGHT") +
                  (final ? "        WINNINGS" : ""));
  lines.push_back(std::string(60, '-'));
  for (int p = 0; p < kPrizePlaces; ++p) {
    // Worked out on any day, but it joins the line only on the final one, as the panel does with
    // its winnings column.
    const double prize = PrizeForPlace(st.firstPrize, p + 1);
    std::string line = PrintedPlace(p + 1) + PadName(s.field.roster[p], 25) +
                       RealToText(s.field.totals[p], 3, 2) + " lbs.";
    line += final ? "         $" + RightAlign(RealToText(prize, 6, 2), 7) : " ";
    lines.push_back(line);
  }
  lines.push_back(" ");
  lines.push_back("The Daily Lunker weighed " + st.lunkerWeight + " Lbs.");
  lines.push_back(PrintedAwardLine(st));
  lines.push_back("You finished in position " + IntToText(st.mainPlace) + "  Total Weight: " +
                  RealToText(s.angler(Angler::Main).tournamentTotal, 2, 2) + " lbs.");
  if (!s.setup.noPartner)
    lines.push_back(
        "Your PARTNER finished in position " + IntToText(st.partnerPlace) +
        "  Total Weight: " + RealToText(s.angler(Angler::Partner).tournamentTotal, 2, 2) + " lbs.");
  return lines;
}

void DrawFieldStandingsPanel(Game& g) {
  const GameState& s = g.state;
  DrawDotText(g, 10, 10, kInk, "Field Standings:");
  DrawDotText(g, 10, 20, kInk, "   Angler           Wgt.        Angler        Wgt");
  DrawDotText(g, 10, 27, kInk, std::string(50, '-'));
  for (int i = 0; i < kFieldSize; ++i) {
    const bool left = i < kFieldColumnRows;
    // Entry 15 ends the left column at y 123; entry 16 starts the right one back at y 33, and
    // entry 30 ends it at y 117.
    const int y = 33 + 6 * (left ? i : i - kFieldColumnRows);
    const int colour = EntryColour(s, i);
    DrawDotText(g, left ? 10 : 165, y, colour,
                IntToText(i + 1) + " " + s.field.roster[i].str().substr(0, 16));
    DrawDotText(g, left ? 121 : 280, y, colour, RealToText(s.field.totals[i], 3, 2));
  }
  DrawDotText(g, 10, 170, kHighlight, "Press P to print Field Standings, or any");
  DrawDotText(g, 10, 180, kHighlight, "other key to quit or fish again...");
}

std::vector<std::string> FieldStandingsReport(const GameState& s) {
  std::vector<std::string> lines = {
      "   Field Standings:", "         ANGLER              FINAL WEIGHT", std::string(45, '-')};
  for (int i = 0; i < kFieldSize; ++i)
    lines.push_back(PrintedPlace(i + 1) + PadName(s.field.roster[i], 25) +
                    RealToText(s.field.totals[i], 3, 2) + " lbs.");
  return lines;
}

}  // namespace

// The pointers must come off before the screen is copied, or their image would be kept in the
// block and put back with it. They stay off until ClosePanel, which needs the same x1 and y1 and
// the block returned here.
Block OpenPanel(Game& g, int x1, int y1, int x2, int y2) {
  TakeOffDevicePointers(g);
  Block under = g.gfx.getImage(x1, y1, x2, y2);
  FramedBox(g, x1, y1, x2, y2, kPanelFill, kInk);
  return under;
}

void ClosePanel(Game& g, int x1, int y1, const Block& under) {
  // A message shown over the panel (the printer's) may have put the
  // pointers back on top of it.
  TakeOffDevicePointers(g);
  g.gfx.putImage(x1, y1, under, kCopyPut);
  PutDevicePointersOn(g);
}

void ShowStandings(Game& g) {
  GameState& s = g.state;
  Standings st;
  st.day = s.tournament.dayNumber;
  // Comes before ChooseLunkerAward, which reads the same bigFishToday flags, so the weight shown
  // and the kind of winner follow from the same test.
  st.lunkerWeight = DailyLunker(g);
  st.skillText = SkillText(s.setup);
  EnterAnglers(g);
  FishTheField(g);
  // Places and rows are read by index from here on, so both PlaceOf calls and the drawing have to
  // come after the sort.
  SortStandings(s.field, 0, kFieldSize - 1);

  const Block under = OpenPanel(g, 1, 0, kStandingsRight, kStandingsBottom);
  // Drawn once and kept in the record; a second call would give the printout other winnings than
  // the panel.
  st.firstPrize = FirstPrize(g);
  ChooseLunkerAward(g, st);
  st.mainPlace = PlaceOf(s, Angler::Main);
  st.partnerPlace = PlaceOf(s, Angler::Partner);
  DrawStandingsPanel(g, st);
  OfferPrintout(g, StandingsReport(s, st), WhenNotReady::WaitForAnotherKey);
  ClosePanel(g, 1, 0, under);
}

// Does not sort: the entries are numbered in the order the field already has, so the places are
// right only after SortStandings has run on the current totals.
void ShowFieldStandings(Game& g) {
  const Block under = OpenPanel(g, 1, 0, kFieldRight, kFieldBottom);
  DrawFieldStandingsPanel(g);
  OfferPrintout(g, FieldStandingsReport(g.state), WhenNotReady::Close);
  ClosePanel(g, 1, 0, under);
}

}  // namespace tw
