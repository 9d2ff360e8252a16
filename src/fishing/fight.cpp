// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "fishing/fight.h"

#include "boat/livewell.h"
#include "lake/lake_files.h"
#include "lake/map_view.h"
#include "tournament/big_bertha.h"
#include "tournament/clock.h"
#include "tournament/honor_rolls.h"
#include "ui/messages.h"
#include "ui/number_text.h"
#include "ui/pointers.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

// Plays out a strike from the splash to the livewell. FightFish drives it: it animates the strike,
// takes a fish off the cell under the lure, and draws one roll that either loses the fish or leads
// on to a weighed bass. The weight is shared through currentFishWeight in the tournament state, so
// it must be drawn before the line test and the landing read it. The same roll also picks the
// wording of the note.
constexpr int kFishOnRepeats = 3;
constexpr int kSplashSequences = 10;
constexpr int kPictureMs = 200, kBetweenPicturesMs = 100;
constexpr int kSplashReach = 8;  // the saved block reaches 8 pixels round the lure
constexpr int kFrogDrawer = 3, kFrogBait = 24;
constexpr int kLostSeconds = 30, kFrogSeconds = 180, kSnapSeconds = 60, kLandSeconds = 60;
constexpr int kBigBerthaOdds = 30000;
constexpr int kSmallmouthOdds = 20;
constexpr double kSmallmouthBelow = 8.0;

void Note(Game& g, std::string_view text) {
  g.state.screen.noteText = text;
  ShowNote(g);
}

// The fish is gone from its cell, whatever happens next.
void TakeFishFromCell(Game& g, Point lure) {
  GameState& s = g.state;
  const int column = ColumnAtPixel(s, lure.x), row = RowAtPixel(s, lure.y);
  if (!OnMap(column, row)) return;
  uint8_t& count = s.lake.cellFishCount[column][row];
  // The guard keeps the unsigned byte from wrapping from 0 to 255. StrikeTest looks at spots 0 to
  // count, so lowering the count retires the cell's highest-numbered spot, whichever spot struck.
  if (count > 0) count -= 1;
}

// "FISH ON !" in large letters; the big note stays a second while a strike
// is in progress.
void FishOn(Game& g) {
  g.state.screen.noteText = "FISH ON !";
  ShowBigNote(g);
}

// BIG BERTHA, once a day at most, one bass in 30000.
void MaybeBigBertha(Game& g) {
  TournamentState& t = g.state.tournament;
  // The random number is drawn before the flag is looked at, so each bass uses up one draw even
  // after the day's Big Bertha has been drawn.
  if (g.Random(kBigBerthaOdds) != 1 || t.bigFishDrawn) return;
  t.bigFishHooked = true;
  t.currentFishWeight = kBigBerthaWeight;
  // Set at the hooking, not the landing: a Big Bertha lost to a light line still uses up the
  // chance.
  t.bigFishDrawn = true;
}

// The landing note waits without a box until a key, a move of the angler's
// pointer device, or 40 seconds.
void WaitOverTheNote(Game& g, Angler who) {
  if (who == Angler::Main)
    MessageWait(g, WaitMode::Idle);
  else
    PartnerMessageWait(g, WaitMode::Idle);
}

void CountTheFish(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  const double weight = g.state.tournament.currentFishWeight;
  a.fishLanded += 1;
  a.weightLanded += weight;
  if (weight > kBigFishMark) {
    a.bigFishToday = true;
    if (weight > a.bigFishWeight) a.bigFishWeight = weight;
  }
}

void OfferToTheHonorRoll(Game& g, Angler who) {
  const TournamentState& t = g.state.tournament;
  const double weight = t.currentFishWeight;
  if (EarnsBigFishRecord(g, weight)) AwardBigFish(g, who);
  // bigFishHooked is not cleared here, so the weight is compared as well. The exact comparison
  // relies on MaybeBigBertha having stored this same constant unrounded.
  if (t.bigFishHooked && weight == kBigBerthaWeight) AwardBigBertha(g, who);
}

}  // namespace

// The pictures are numbered from 1, which is why StrikeAnimation subtracts 1 to index
// tilePictures. The table is static, so the returned reference stays valid.
const std::vector<int>& SplashSequence(int n) {
  static const std::array<std::vector<int>, kSplashSequences> kSequences = {{
      {105, 106, 107},
      {108, 109, 110},
      {113, 111},
      {112},
      {105, 107},
      {108, 111},
      {110, 113},
      {113, 108},
      {113, 110},
      {113},
  }};
  return kSequences[static_cast<size_t>(n) % kSplashSequences];
}

void StrikeAnimation(Game& g, Angler who) {
  const Point lure = g.angler(who).cursor;
  const HiddenPointers hidden = HideDevicePointers(g);
  const int x = lure.x - kSplashReach, y = lure.y - kSplashReach;
  // Saved after the pointers are hidden, or a pointer over the lure would be copied with the water
  // and painted back at every restore.
  const Block water = g.gfx.getImage(x, y, lure.x + kSplashReach, lure.y + kSplashReach);
  const std::vector<int>& pictures = SplashSequence(g.Random(kSplashSequences));
  // Each picture is merged into the water, held, then wiped with the saved block so that the next
  // one starts afresh. The pause falls between pictures, not after the last: three pictures take 3
  // x 200 + 2 x 100 = 800 ms.
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (i > 0) g.platform.delay(kBetweenPicturesMs);
    g.gfx.putImage(x, y, g.buffers.tilePictures[pictures[i] - 1], kOrPut);
    g.platform.delay(kPictureMs);
    g.gfx.putImage(x, y, water, kCopyPut);
  }
  RestoreDevicePointers(g, hidden);
}

bool FishingTheFrog(const AnglerState& a) {
  return a.drawer == kFrogDrawer && a.baitNumber == kFrogBait;
}

std::string_view LostFishNote(int roll, bool frog) {
  if (frog && roll == kPikeRoll)
    return "You hooked a pike and it chomped one of the legs off your frog! 3 Minutes are lost "
           "replacing it.";
  if (frog && roll == kPickerelRoll)
    return "The pickerel bit a leg off your frog! 3 Minutes are lost while you tie on a new one.";
  // The index is the roll itself, so the pike and pickerel entries must stay at positions 3 and 4
  // to agree with kPikeRoll and kPickerelRoll.
  static constexpr std::array<std::string_view, kFirstBassRoll> kNotes = {
      "The fish jumped and threw the bait!",
      "The hook was not set well, and pulled free!",
      "The fish got off after a brief struggle!",
      "It is a Northern Pike! The fish does not count!",
      "The fish you hooked was a PICKEREL!",
      "The fish was a large CRAPPIE! It will not help.",
      "It is a BOWFIN! Your lure has been mangled!",
  };
  return kNotes[static_cast<size_t>(roll) % kFirstBassRoll];
}

void LoseFish(Game& g, Angler who, int roll) {
  AnglerState& a = g.angler(who);
  const bool frog = FishingTheFrog(a);
  g.state.screen.noteText = LostFishNote(roll, frog);
  // A pike or a pickerel on the frog costs a new frog and three minutes;
  // the bowfin's mangled lure costs nothing.
  if (frog && (roll == kPikeRoll || roll == kPickerelRoll)) {
    a.cash += a.baitCost;
    a.luresLost += 1;
    g.state.tournament.pendingCharge = kFrogSeconds;
    a.timeLost += kFrogSeconds;
    ChargeTime(g, who);
    DrawClock(g, who);
  }
  ShowNote(g);
  // Applied to every lost fish, so a frog bitten by a pike costs 180 + 30 = 210 seconds in all.
  ChargeAngler(g, who, kLostSeconds);
}

bool LineAtRisk(int rod, double weight) {
  // The limits are strict: rod 7 with exactly 6.0 lb is not at risk. Rods other than 7 and 8 never
  // are.
  return (rod == 7 && weight > 6.0) || (rod == 8 && weight > 8.0);
}

bool LineHolds(Game& g, Angler who) {
  if (!LineAtRisk(g.angler(who).rodInHand, g.state.tournament.currentFishWeight)) return true;
  if (g.Random(2) == 0) {
    Note(g, "The fish was heavy and snapped your line!");
    ChargeAngler(g, who, kSnapSeconds);
    g.state.tournament.currentFishWeight = 0.0;
  }
  // Otherwise the fish is silently gone: no note, no charge, and its weight
  // stays for the next fish's fraction.
  return false;
}

std::string LandingNote(int roll, double weight) {
  const char* said = roll < 20   ? "You got him!"
                     : roll < 27 ? "After an wild fight you landed the fish!"
                                 : "This fish was a fighter, but you got him!";
  return std::string(said) + " The fish weighs " + RealToText(weight, 2, 2) + " lbs. ";
}

std::string_view Rating(double weight) {
  struct Step {
    double above;
    std::string_view text;
  };
  static constexpr std::array<Step, 8> kSteps = {{
      {3.0, " Not a bad fish!"},
      {4.0, " A decent fish!"},
      {6.0, " This should up your standings!"},
      {8.0, " A wall-hanger for most people!"},
      {10.0, " It is a real LUNKER!"},
      {11.0, " A fish to brag about!!"},
      {13.0, " A money fish for sure!!"},
      {15.0, " A once in a lifetime fish!"},
  }};
  std::string_view rating;
  // The last step passed wins, so the steps must stay in ascending order: 9.2 lb passes 3, 4, 6
  // and 8 and keeps the wall-hanger text.
  for (const Step& step : kSteps)
    if (weight > step.above) rating = step.text;
  return rating;
}

void LandFish(Game& g, Angler who, int roll) {
  const double weight = g.state.tournament.currentFishWeight;
  std::string note = LandingNote(roll, weight);
  // One bass in twenty under 8 lb turns out a smallmouth; it still counts.
  if (weight < kSmallmouthBelow && g.Random(kSmallmouthOdds) == 0)
    note += kSmallmouth;
  else
    note += Rating(weight);
  Note(g, note);
  WaitOverTheNote(g, who);
  ChargeAngler(g, who, kLandSeconds);
  // Counting comes before KeepOrRelease, so the totals do not wait on what is decided there.
  CountTheFish(g, who);
  KeepOrRelease(g, who);
  SortLivewell(g, who);
  OfferToTheHonorRoll(g, who);
}

void FightFish(Game& g, Angler who) {
  if (g.state.screen.soundOn) PlayTune(g, kFishOnTune, kFishOnRepeats, 1);
  StrikeAnimation(g, who);
  TakeFishFromCell(g, g.angler(who).cursor);
  FishOn(g);
  const int roll = g.Random(kFightRolls);
  if (roll < kFirstBassRoll) {
    LoseFish(g, who, roll);
    return;
  }
  // Reached by a bass alone; a lost fish returns above and leaves the previous currentFishWeight
  // in place. The Big Bertha draw must follow, so that its weight replaces this one and is what
  // the line test sees.
  DrawFishWeight(g);
  MaybeBigBertha(g);
  if (!LineHolds(g, who)) return;
  LandFish(g, who, roll);
}

}  // namespace tw
