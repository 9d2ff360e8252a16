// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "fishing/fish_formula.h"

#include "tournament/clock.h"
#include "ui/messages.h"

namespace tw {

namespace {

constexpr int kShotSeconds = 10;

void Note(Game& g, const char* text) {
  g.state.screen.noteText = text;
  ShowNote(g);
}

// The refusal notes; true when the angler has no baited rod in hand.
bool Refused(Game& g, Angler who) {
  const AnglerState& a = g.angler(who);
  if (a.rodLine == "No Rod Selected") {
    Note(g, "You have not selected a rod to use....");
    return true;
  }
  if (a.baitName == "No Bait") {
    Note(g, "This rod has no bait attached!");
    return true;
  }
  return false;
}

void GiveShot(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  a.formulaOn = true;
  ChargeTime(g, who);
  DrawClock(g, who);
  a.formulaCastsLeft = kFormulaCasts;
}

}  // namespace

void FishFormula(Game& g) {
  const ScreenState& sc = g.state.screen;
  const bool main = sc.actorMain, partner = sc.actorPartner;
  // One angler's refusal stops the command for both.
  if (main && Refused(g, Angler::Main)) return;
  if (partner && Refused(g, Angler::Partner)) return;
  g.state.screen.noteText = "Adding shot of Fish Formula....";
  g.state.tournament.pendingCharge = kShotSeconds;
  if (main) GiveShot(g, Angler::Main);
  if (partner) GiveShot(g, Angler::Partner);
  ShowNote(g);
}

}  // namespace tw
