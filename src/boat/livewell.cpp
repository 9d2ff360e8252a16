// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "boat/livewell.h"

#include <cctype>
#include <utility>

#include "tournament/clock.h"
#include "tournament/printing.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/number_text.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kSizeClasses = 21;
constexpr int kReleaseSeconds = 15, kAddSeconds = 20, kCullSeconds = 25;
constexpr int kLookSeconds = 15, kAeratorSeconds = 30;
constexpr int kBlue = 1, kRed = 4, kLightGrey = 7, kWhite = 15;

// The panel, and where its lines go.
constexpr int kPanelX1 = 10, kPanelY1 = 10, kPanelX2 = 274, kPanelY2 = 140;
constexpr int kTextX = 20, kFirstFishY = 55, kLineStep = 10;

// The aerator row of the main player's panel and its two halves.
constexpr int kRowX1 = 10, kRowX2 = 91, kRowY1 = 124, kRowY2 = 132;
constexpr int kOnX1 = 14, kOnX2 = 35, kOffX1 = 61, kOffX2 = 91;
constexpr int kRowTextY = 125;

// Whole pounds by size class: most classes give a pound or less; class 20
// gives up to 8 and, one time in a thousand each, up to 15 or 17.
int WholePounds(Game& g, int sizeClass) {
  switch (sizeClass) {
    case 9:
    case 10:
    case 11:
    case 18: return g.Random(3);
    case 14:
    case 15:
    case 19: return g.Random(5);
    case 17: return g.Random(7);
    case 20: {
      const int r = g.Random(1000);
      int pounds = g.Random(9);
      if (r == 777) pounds = g.Random(16);
      if (r == 444) pounds = g.Random(18);
      return pounds;
    }
    default: return g.Random(2);
  }
}

void Note(Game& g, const char* text) {
  g.state.screen.noteText = text;
  ShowNote(g);
}

// A kept fish is charged to whoever the actor flags name (both when both
// are set). The keys set neither flag while the mouse and the joystick are
// in play; the fish is then charged to the angler who landed it.
void ChargeKeeping(Game& g, Angler who) {
  const ScreenState& sc = g.state.screen;
  const bool main = sc.actorMain || (!sc.actorPartner && who == Angler::Main);
  const bool partner = sc.actorPartner || (!sc.actorMain && who == Angler::Partner);
  g.state.tournament.pendingCharge = kAddSeconds;
  if (main) ChargeTime(g, Angler::Main);
  if (partner) ChargeTime(g, Angler::Partner);
  if (main) DrawClock(g, Angler::Main);
  if (partner) DrawClock(g, Angler::Partner);
}

std::string FishLine(int number, double weight) {
  return "Fish #" + IntToText(number) + " " + RealToText(weight, 2, 2) + " lbs.";
}

std::string TotalLine(double total) { return "Total Weight: " + RealToText(total, 3, 2) + " lbs."; }

const char* ResumePrompt(const SetupState& s, Angler who) {
  if (who == Angler::Main)
    return s.mainUsesMouse ? "Click Mouse Button to resume..." : "Press any key to resume...";
  return s.partnerUsesJoystick ? "Joystick Button to resume..." : "Press ESC to resume...";
}

// The panel numbers the fish one after the other; the printout uses the
// places they lie in.
void DrawLivewellPanel(Game& g, Angler who) {
  const GameState& s = g.state;
  const AnglerState& a = s.angler(who);
  Graphics& gfx = g.gfx;
  FramedBox(g, kPanelX1, kPanelY1, kPanelX2, kPanelY2, kLightGrey, kBlue);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  WriteAt(gfx, kTextX, 15, kWhite, a.name.view());
  WriteAt(gfx, kTextX, 25, kBlue, "Your Livewell Contains:");
  WriteAt(gfx, kTextX, 35, kBlue, IntToText(a.fishCount) + " Fish");
  WriteAt(gfx, kTextX, 45, kBlue, "Live well aerator is " + s.boat.aeratorText.str());
  int shown = 0;
  for (double weight : a.livewell) {
    if (weight == 0.0) continue;
    WriteAt(gfx, kTextX, kFirstFishY + kLineStep * shown, kRed, FishLine(shown + 1, weight));
    ++shown;
  }
  WriteAt(gfx, kTextX, 105, kBlue, TotalLine(a.livewellTotal));
  WriteAt(gfx, kTextX, 120, kBlue, ResumePrompt(s.setup, who));
  WriteAt(gfx, kTextX, 130, kBlue, "Press P to Print...");
}

}  // namespace

double NextFishWeight(double previous, int wholePounds, int hundredths) {
  const double weight = (hundredths + previous) / 100 + wholePounds;
  return weight < kLightestFish ? kLightestFish : weight;
}

void DrawFishWeight(Game& g) {
  const int pounds = WholePounds(g, g.Random(kSizeClasses));
  double& weight = g.state.tournament.currentFishWeight;
  weight = NextFishWeight(weight, pounds, g.Random(100));
}

void KeepOrRelease(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  const double weight = g.state.tournament.currentFishWeight;
  if (weight < kLegalWeight) {
    Note(g, "The fish is smaller than the legal limit of 12 inches, so you release it.");
    ChargeAngler(g, who, kReleaseSeconds);
    return;
  }
  // The total is brought up to date before the time is charged: the charge
  // can stop for the half-hour warning, and the livewell must add up while
  // it waits.
  if (a.fishCount < kLivewellPlaces) {
    a.fishCount += 1;
    for (double& place : a.livewell)
      if (place == 0.0) {
        place = weight;
        break;
      }
    SumLivewell(g, who);
    Note(g, "Adding fish to live well.");
    ChargeKeeping(g, who);
    return;
  }
  SortLivewell(g, who);
  if (weight <= a.livewell[0]) {
    Note(g, "All fish in the live well are larger than this fish. Sadly, you release it.");
    DrawClock(g, who);
    return;
  }
  a.livewell[0] = weight;
  SumLivewell(g, who);
  Note(g,
       "This fish is larger than the smallest fish in the live well, so you release the smaller "
       "fish.");
  ChargeAngler(g, who, kCullSeconds);
}

// An exchange sort over every pair, the old way: it leaves the places
// ascending.
void SortLivewell(Game& g, Angler who) {
  auto& places = g.angler(who).livewell;
  for (int i = 0; i < kLivewellPlaces; ++i)
    for (int j = 0; j < kLivewellPlaces; ++j)
      if (places[j] > places[i]) std::swap(places[i], places[j]);
}

void SumLivewell(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  a.livewellTotal = a.livewell[0] + a.livewell[1] + a.livewell[2] + a.livewell[3] + a.livewell[4];
}

std::vector<std::string> LivewellReport(const AnglerState& a) {
  std::vector<std::string> lines{a.name.str() +
                                 "....your Livewell Contains: " + IntToText(a.fishCount) + " Fish"};
  for (int place = 0; place < kLivewellPlaces; ++place)
    if (a.livewell[place] != 0.0) lines.push_back(FishLine(place + 1, a.livewell[place]));
  lines.push_back(TotalLine(a.livewellTotal));
  lines.push_back(" ");
  return lines;
}

void ShowLivewell(Game& g, Angler who) {
  GameState& s = g.state;
  s.tournament.pendingCharge = kLookSeconds;
  HideAllPointers(g);
  const Block under = g.gfx.getImage(kPanelX1, kPanelY1, kPanelX2, kPanelY2);
  DrawLivewellPanel(g, who);

  AwaitPointerRelease(g);
  WaitForInput(g);
  if (std::toupper(s.screen.lastKey) == 'P' && PrinterTest(g))
    PrintReport(g, LivewellReport(s.angler(who)));

  s.screen.lastKey = 0;
  HideDevicePointers(g);  // a printer message in between put them back
  g.gfx.putImage(kPanelX1, kPanelY1, under, kCopyPut);
  DrawAllPointers(g);
  ChargeAngler(g, who, kLookSeconds);
}

void ToggleAerator(Game& g) {
  BoatState& b = g.state.boat;
  if (b.aeratorOn) {
    b.aeratorOn = false;
    b.aeratorText = "OFF";
  } else if (b.batteryCharge > 0) {
    b.aeratorOn = true;
    b.aeratorText = "ON";
  }
  DrawAeratorRow(g);
  ChargeBothAnglers(g, kAeratorSeconds);
}

void DrawAeratorRow(Game& g) {
  Graphics& gfx = g.gfx;
  const HiddenPointers hidden = HideDevicePointers(g);
  DrawChoiceRow(gfx,
                {kRowX1, kRowY1, kRowX2, kRowY2, kOnX1, kOnX2, kOffX1, kOffX2, kRowX1, kRowTextY,
                 " ON    OFF"},
                g.state.boat.aeratorOn);
  RestoreDevicePointers(g, hidden);
}

}  // namespace tw
