// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "tournament/weigh_in.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "tournament/clock.h"
#include "tournament/honor_rolls.h"
#include "tournament/printing.h"
#include "tournament/standings.h"
#include "ui/dot_text.h"
#include "ui/messages.h"
#include "ui/number_text.h"

namespace tw {

namespace {

constexpr int kFinalDay = 3;
constexpr int kWeighInReach = 3;  // cells from the centre of the weigh-in area

// The results panel and its columns.
constexpr int kPanelRight = 539, kPanelBottom = 180;
constexpr int kLabelX = 10, kMainX = 220, kPartnerX = 384;
constexpr int kInk = 1, kHighlight = 4, kNameColour = 15;
constexpr int kMainWeightLessDeadX = 270;

// The status line.

std::string AreaLine(const GameState& s) {
  std::string line = "Fishing Area: " + s.lake.lakeName.str();
  line += "  Skill: ";
  line += SkillName(s.setup.skill);
  if (s.setup.practice) line += " (PRACTICE)";
  return line;
}

// The five places of the livewell added up, empty ones being 0.0.
double LivewellWeight(const AnglerState& a) {
  double total = 0.0;
  for (double fish : a.livewell) total += fish;
  return total;
}

// Whether the results carry the dead-fish lines: the aerator ran less than
// a quarter of the main player's fishing time. With no time charged at all
// (practice mode) they are never shown.
bool DeadFishLinesShown(const GameState& s) {
  return 4 * s.tournament.aeratorSeconds < s.angler(Angler::Main).secondsUsed;
}

std::string TimeLostText(const AnglerState& a) {
  return IntToText(a.timeLostHours) + " hrs  " + IntToText(a.timeLostMinutes) + " min";
}

class ResultsPanel {
 public:
  explicit ResultsPanel(Game& g) : g_(g), twoPlayers_(!g.state.setup.noPartner) {}

  void text(int x, int y, int colour, const std::string& text) {
    g_.gfx.setColor(colour);
    g_.gfx.outTextXY(x, y, text);
  }
  // A label and each angler's value; the partner's only in a two-player game.
  template <typename Value>
  void row(int y, const std::string& label, Value value) {
    text(kLabelX, y, kInk, label);
    text(kMainX, y, kInk, value(g_.state.angler(Angler::Main)));
    if (twoPlayers_) text(kPartnerX, y, kInk, value(g_.state.angler(Angler::Partner)));
  }

 private:
  Game& g_;
  bool twoPlayers_;
};

void DrawHeading(Game& g, ResultsPanel& panel) {
  const GameState& s = g.state;
  const int day = s.tournament.dayNumber;
  panel.text(kLabelX, 5, kInk,
             day == kFinalDay ? "Your Fishing Results For Today:  Day: FINAL"
                              : "Your Fishing Results For Today:  Day: " + IntToText(day));
  panel.text(kLabelX, 15, kHighlight, AreaLine(s));
  panel.text(kLabelX, 25, kInk, "FISHERMAN:");
  panel.text(kMainX, 25, kNameColour, s.angler(Angler::Main).name.str());
  if (!s.setup.noPartner)
    panel.text(kPartnerX, 25, kNameColour, s.angler(Angler::Partner).name.str());
}

// The rows down to the citations; the livewells are weighed on the way.
void DrawDayFigures(Game& g, ResultsPanel& panel) {
  for (AnglerState& a : g.state.anglers) {
    a.livewellTotal = LivewellWeight(a);
    a.weighedInToday = a.livewellTotal;
  }
  TimeLostToHoursMinutes(g, Angler::Main);
  TimeLostToHoursMinutes(g, Angler::Partner);
  using A = const AnglerState&;
  panel.row(40, "Number of Casts Made: ", [](A a) { return IntToText(a.castsMade); });
  panel.row(50, "Number of Fish Landed: ", [](A a) { return IntToText(a.fishLanded); });
  panel.row(60, "Weight of Fish Landed: ", [](A a) {
    return RealToText(a.weightLanded, 3, 2) + " lbs.";
  });
  panel.row(70, "Weight of Fish Weighed In: ", [](A a) {
    return RealToText(a.weighedInToday, 2, 2) + " lbs.";
  });
  panel.row(80, "Number of Lures Lost: ", [](A a) { return IntToText(a.luresLost); });
  panel.row(90, "Fishing Time Lost: ", [](A a) { return TimeLostText(a); });
  panel.row(100, "Cash Penalties & expenses: ", [](A a) { return "$" + IntToText(a.cash); });
  panel.row(110, "Citations Received: ", [](A a) { return IntToText(a.citations); });
}

void DrawDeadFishLines(Game& g) {
  const GameState& s = g.state;
  auto lessDead = [](const AnglerState& a) {
    return RealToText(a.weighedInToday - a.deadFish, 2, 2);
  };
  DrawDotText(g, kLabelX, 150, kInk, "You lose 1 lb. for each dead fish:");
  DrawDotText(g, kLabelX, 160, kInk, "Fish weight less Dead Fish Penalties: ");
  DrawDotText(g, kMainWeightLessDeadX, 160, kInk, lessDead(s.angler(Angler::Main)));
  if (!s.setup.noPartner) DrawDotText(g, kPartnerX, 160, kInk, lessDead(s.angler(Angler::Partner)));
}

void AddAnglerReport(const GameState& s, const AnglerState& a, std::vector<std::string>& lines) {
  // The livewell is weighed once more for the paper: the weight before the
  // dead fish were taken off.
  const double weighed = LivewellWeight(a);
  lines.push_back("Angler: " + a.name.str());
  lines.push_back(" ");
  lines.push_back("Number of Casts Made: " + IntToText(a.castsMade));
  lines.push_back("Number of Fish Landed: " + IntToText(a.fishLanded));
  lines.push_back("Weight of Fish Landed: " + RealToText(a.weightLanded, 3, 2) + " lbs.");
  lines.push_back("Weight of Fish Weighed In: " + RealToText(weighed, 2, 2) + " lbs.");
  lines.push_back("Number of Lures Lost: " + IntToText(a.luresLost));
  lines.push_back("Fishing Time Lost: " + TimeLostText(a));
  lines.push_back("Cash Penalties & expenses: $" + IntToText(a.cash));
  lines.push_back("Citations Received: " + IntToText(a.citations));
  lines.push_back("Dead Fish Penalties: " + IntToText(a.deadFish));
  if (DeadFishLinesShown(s)) {
    lines.push_back("You lose 1 lb. for each dead fish:");
    lines.push_back("Fish weight less Dead Fish Penalties: " +
                    RealToText(weighed - a.deadFish, 2, 2));
  }
  lines.push_back("");
}

std::vector<std::string> ResultsReport(const GameState& s) {
  const int day = s.tournament.dayNumber;
  std::vector<std::string> lines;
  lines.push_back(day == kFinalDay ? "Your Fishing Results For Today: FINAL"
                                   : "Your Fishing Results For Today: DAY " + IntToText(day));
  lines.push_back(AreaLine(s));
  lines.push_back("");
  AddAnglerReport(s, s.angler(Angler::Main), lines);
  if (!s.setup.noPartner) AddAnglerReport(s, s.angler(Angler::Partner), lines);
  lines.push_back("");
  lines.push_back("Gasoline Consumed: " + RealToText(kFullGasoline - s.boat.gasoline, 2, 2) +
                  " Gallons");
  return lines;
}

// After the last day a three-day total that beats the tenth heavy stringer
// makes the Hall of Fame; the main player's record may move the tenth place
// before the partner's total is compared. A one-player game has no partner
// to honour: its empty 0.00 lb would beat a roll whose tenth place weighs
// less than nothing.
void CheckHallsOfFame(Game& g) {
  const GameState& s = g.state;
  if (s.angler(Angler::Main).tournamentTotal > HeavyStringerTenthWeight(g))
    CheckHallOfFame(g, Angler::Main);
  RefreshTenthPlaceWeights(g);
  if (s.setup.noPartner) return;
  if (s.angler(Angler::Partner).tournamentTotal > HeavyStringerTenthWeight(g))
    CheckHallOfFame(g, Angler::Partner);
}

}  // namespace

bool NearWeighInFlag(const GameState& s) {
  return std::abs(s.boat.column - s.lake.flagColumn) <= kWeighInReach &&
         std::abs(s.boat.row + 1 - s.lake.flagRow) <= kWeighInReach;
}

void WeighIn(Game& g) {
  GameState& s = g.state;
  s.tournament.weighedIn = false;
  if (!NearWeighInFlag(s)) {
    ShowMessage(g,
                {"You are not close enough to the", "weigh-in area. Try to get your",
                 "boat closer to the flag."},
                WaitMode::Idle);
    s.screen.lastKey = 0;
    return;
  }
  ShowMessage(g, {"Are you sure you want to WEIGH IN now? <Y/N>"}, WaitMode::Key);
  if (std::toupper(s.screen.lastKey) != 'Y') return;
  ShowDayResults(g);
  s.tournament.weighedIn = true;
}

int CountDeadFish(Game& g, Angler who) {
  const AnglerState& a = g.angler(who);
  if (4 * g.state.tournament.aeratorSeconds > a.secondsUsed) return 0;
  return a.fishCount > 0 ? g.Random(a.fishCount) : 0;
}

void ShowDayResults(Game& g) {
  GameState& s = g.state;
  const Block under = OpenPanel(g, 1, 0, kPanelRight, kPanelBottom);
  g.gfx.setTextStyle(kDefaultFont, 0, 1);
  g.gfx.setTextJustify(kLeftText, kTopText);
  ResultsPanel panel(g);
  DrawHeading(g, panel);
  DrawDayFigures(g, panel);

  for (Angler who : {Angler::Main, Angler::Partner}) g.angler(who).deadFish = CountDeadFish(g, who);
  panel.row(120,
            "Dead Fish Penalties: ", [](const AnglerState& a) { return IntToText(a.deadFish); });
  panel.text(kLabelX, 130, kInk, "Gasoline Consumed: ");
  panel.text(kMainX, 130, kInk, RealToText(kFullGasoline - s.boat.gasoline, 2, 2) + " Gallons");

  // One pound off for each dead fish; a small catch with dead fish in it
  // lowers the total.
  for (AnglerState& a : s.anglers) a.tournamentTotal += a.weighedInToday - a.deadFish;
  if (DeadFishLinesShown(s)) DrawDeadFishLines(g);
  for (AnglerState& a : s.anglers) a.weighedInToday -= a.deadFish;

  const bool final = s.tournament.dayNumber == kFinalDay;
  panel.text(kLabelX, 165, kHighlight,
             final ? "P to print, any other key for FINAL standings..."
                   : "P to print, any other key for current standings...");
  OfferPrintout(g, ResultsReport(s), WhenNotReady::WaitForAnotherKey);
  ClosePanel(g, 1, 0, under);

  if (final) CheckHallsOfFame(g);
  ShowStandings(g);
}

}  // namespace tw
