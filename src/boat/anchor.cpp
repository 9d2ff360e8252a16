// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "boat/anchor.h"

#include <string_view>

#include "tournament/clock.h"
#include "ui/messages.h"
#include "ui/pointers.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

constexpr int kAnchorSeconds = 30;
constexpr int kJacketSeconds = 60;
constexpr int kAnchorDollars = 30;
constexpr int kCitationSeconds = 900, kCitationDollars = 50;
constexpr int kAnchorDragSeconds = 300;
constexpr int kCitationRepeats = 3;

// Left-panel rows: lit yellow when on, light grey when off, the label in
// black and its hot-key letter in red over it.
constexpr int kLit = 14, kUnlit = 7, kLabelColour = 0, kHotKeyColour = 4;

struct PanelRow {
  int x1, y1, x2, y2;  // the bar
  int textX, textY;
  const char* label;
  int keyX;  // the hot-key letter's x, drawn at textY
  const char* key;
};

constexpr PanelRow kAnchorRow{8, 24, 58, 32, 10, 25, "ANchor", 18, "N"};
constexpr PanelRow kMainJacketRow{8, 14, 100, 22, 10, 15, "Life Jacket", 50, "J"};
// The partner's row in the right-hand panel, measured back from the
// screen's right edge.
PanelRow PartnerJacketRow(int right) {
  return {right - 105, 14, right - 7, 22, right - 102, 15, "Life Jacket", right - 62, "J"};
}

void DrawPanelRow(Game& g, const PanelRow& row, bool lit, bool showKey) {
  Graphics& gfx = g.gfx;
  const HiddenPointers hidden = HideDevicePointers(g);
  const int colour = gfx.getColor();
  gfx.setFillStyle(kSolidFill, lit ? kLit : kUnlit);
  gfx.bar(row.x1, row.y1, row.x2, row.y2);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  gfx.setColor(kLabelColour);
  gfx.outTextXY(row.textX, row.textY, row.label);
  if (showKey) {
    gfx.setColor(kHotKeyColour);
    gfx.outTextXY(row.keyX, row.textY, row.key);
  }
  gfx.setColor(colour);
  RestoreDevicePointers(g, hidden);
}

// J stands on the panel of whoever owns the keyboard.
bool KeyboardIsMains(const SetupState& s) { return s.mainUsesKeyboard || !s.partnerUsesKeyboard; }

void DrawAnchorRow(Game& g) {
  DrawPanelRow(g, kAnchorRow, g.state.boat.anchorText == "Down", true);
}

void DrawJacketRow(Game& g, Angler who) {
  const GameState& s = g.state;
  const bool on = s.angler(who).jacketOn;
  if (who == Angler::Main)
    DrawPanelRow(g, kMainJacketRow, on, KeyboardIsMains(s.setup));
  else
    DrawPanelRow(g, PartnerJacketRow(s.screen.maxX), on, s.setup.partnerUsesKeyboard);
}

// The note goes to the panel of the angler it is about.
void NoteFor(Game& g, Angler who, std::string_view text) {
  ScreenState& sc = g.state.screen;
  const bool actorMain = sc.actorMain, actorPartner = sc.actorPartner;
  sc.actorMain = who == Angler::Main;
  sc.actorPartner = who == Angler::Partner;
  sc.noteText = text;
  ShowNote(g);
  sc.actorMain = actorMain;
  sc.actorPartner = actorPartner;
}

void AddTimeLost(Game& g, int seconds) {
  for (AnglerState& a : g.state.anglers) a.timeLost += seconds;
}

void LoseAnchor(Game& g) {
  BoatState& b = g.state.boat;
  ShowMessage(
      g, {"You inadvertently left the anchor down, and", "the line has snapped. You have lost your",
          "ANCHOR! It will cost you $30 to replace it", "later."});
  b.anchorLost = true;
  b.driftAllowed = true;
  b.anchorText = "LOST";
  g.angler(Angler::Main).cash += kAnchorDollars;
}

void Fine(AnglerState& a) {
  a.cash += kCitationDollars;
  a.citations += 1;
}

// A one-player game is cited only for the main player's jacket.
void Cite(Game& g, bool mainBare, bool partnerBare) {
  if (g.state.screen.soundOn) PlayTune(g, kCitationTune, kCitationRepeats);
  const std::string_view first =
      mainBare && partnerBare ? "You have BOTH received a citation for running"
      : mainBare              ? "You have just received a citation for running"
                              : "Your partner has just received a citation for running";
  ShowMessage(
      g,
      {first, "the boat with the outboard while not wearing a",
       "life vest. This will cost you 15 minutes of", "valuable fishing time and a $50 fine!"},
      WaitMode::LongTimed);
  AddTimeLost(g, kCitationSeconds);
  ChargeBothAnglers(g, kCitationSeconds);
  if (mainBare) Fine(g.angler(Angler::Main));
  if (partnerBare) Fine(g.angler(Angler::Partner));
  // The disqualification is a warning only: nothing records it and the
  // weigh-in still takes the angler's fish.
  if (g.Random(1000) == 0)
    ShowMessage(g,
                {"You have been disqualified from this day", "of the tournament! You will not be",
                 "allowed to weigh in. Remember your life", "jacket next time!"},
                WaitMode::LongTimed);
}

void CheckCitation(Game& g) {
  const GameState& s = g.state;
  const bool mainBare = !s.angler(Angler::Main).jacketOn;
  const bool partnerBare = !s.setup.noPartner && !s.angler(Angler::Partner).jacketOn;
  if (!s.boat.outboardRunning || !(mainBare || partnerBare)) return;
  if (g.Random(20) == 0) Cite(g, mainBare, partnerBare);
}

void PaddleAgainstAnchor(Game& g) {
  ShowMessage(g, {"Even though your paddle strokes are admirably",
                  "strong, the boat seems to weigh a ton. After",
                  "paddling for 5 minutes, you realize that", "you left the anchor down!"});
  AddTimeLost(g, kAnchorDragSeconds);
  ChargeBothAnglers(g, kAnchorDragSeconds);
}

}  // namespace

void ToggleJacket(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  a.jacketOn = !a.jacketOn;
  DrawJacketRow(g, who);
  ChargeAngler(g, who, kJacketSeconds);
  NoteFor(g, who,
          a.jacketOn ? "You now have your life jacket on." : "You have removed your life jacket.");
}

void ToggleAnchor(Game& g) {
  if (g.state.boat.anchorText == "Up")
    LowerAnchor(g);
  else
    RaiseAnchor(g);
}

void LowerAnchor(Game& g) {
  BoatState& b = g.state.boat;
  if (b.anchorLost) {
    ShowMessage(g, {"You lost your anchor....remember?"});
  } else {
    b.driftAllowed = false;
    b.anchorText = "Down";
    DrawAnchorRow(g);
  }
  ChargeBothAnglers(g, kAnchorSeconds);
}

// Raising, or trying to raise a lost anchor, lets the wind take the boat.
void RaiseAnchor(Game& g) {
  BoatState& b = g.state.boat;
  b.driftAllowed = true;
  if (b.anchorLost) {
    ShowMessage(g, {"You have no anchor to raise!"});
  } else {
    b.anchorText = "Up";
    DrawAnchorRow(g);
  }
  ChargeBothAnglers(g, kAnchorSeconds);
}

void CheckAnchorAndJackets(Game& g) {
  const BoatState& b = g.state.boat;
  if (b.outboardRunning && b.anchorText == "Down" && g.Random(200) > 180) LoseAnchor(g);
  CheckCitation(g);
  if (b.paddleInUse && b.anchorText == "Down") PaddleAgainstAnchor(g);
}

}  // namespace tw
