// Part of Tarnwick, under the MIT licence (see LICENSE).
// The fight: the splash and "FISH ON !", the ways of losing a fish and
// their costs, the light lines, and the landing with its note, rating,
// counters and the livewell.
#include "fishing/fight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fishing/fishing_rig.h"
#include "test_helpers.h"
#include "ui/tune_player.h"

namespace tw::testing {
namespace {

// The lure two cells east of the boat, over a cell of two fish. No fish is
// big enough for the honor roll here. A key ends the landing note's wait;
// the long wait after it keeps the script from running out inside a pause.
const std::string kAKey = "key x\nwait 100000\n";

struct FightRig : FishingRig {
  static constexpr Point kLure{FishingRig::kCentre.x + 32, FishingRig::kCentre.y};
  static constexpr int kColumn = 22, kRow = 10;

  explicit FightRig(const std::string& script = kAKey) : FishingRig(script) {
    state().honorRolls.bigFishTenth = 99.0;
    state().lake.cellFishCount[kColumn][kRow] = 2;
    state().screen.actorMain = true;
    rig(Angler::Main, 3);
    angler(Angler::Main).cursor = kLure;
  }
  int fishLeft() { return state().lake.cellFishCount[kColumn][kRow]; }
  void fight(Angler who = Angler::Main) {
    angler(who).strikeFlag = true;  // as the retrieve leaves it
    FightFish(g(), who);
    angler(who).strikeFlag = false;
  }
};

// Draws of a whole fight up to its roll: the splash, then the roll.
bool Rolls(RandomGenerator& r, int roll) {
  r.below(10);
  return r.below(40) == roll;
}

// Then a bass: the size class and its pounds, the hundredths, BIG BERTHA's
// chance; `weight` is what that makes of a fresh day's first fish.
bool BassOf(RandomGenerator& r, double lowest, double highest) {
  const int sizeClass = r.below(21);
  if (sizeClass != 3) return false;  // a class of 0 or 1 pounds
  const int pounds = r.below(2);
  const double weight = std::max(0.5, r.below(100) / 100.0 + pounds);
  return r.below(30000) != 1 && weight >= lowest && weight <= highest;
}

TEST(LostFish, NotesForEachRollAndTheFrogsOwn) {
  EXPECT_EQ(LostFishNote(0, false), "The fish jumped and threw the bait!");
  EXPECT_EQ(LostFishNote(3, false), "It is a Northern Pike! The fish does not count!");
  EXPECT_EQ(LostFishNote(4, false), "The fish you hooked was a PICKEREL!");
  EXPECT_EQ(LostFishNote(6, true), "It is a BOWFIN! Your lure has been mangled!");
  EXPECT_EQ(LostFishNote(3, true),
            "You hooked a pike and it chomped one of the legs off your frog! 3 Minutes are lost "
            "replacing it.");
  EXPECT_EQ(LostFishNote(4, true),
            "The pickerel bit a leg off your frog! 3 Minutes are lost while you tie on a new one.");
  EXPECT_EQ(LostFishNote(5, true), "The fish was a large CRAPPIE! It will not help.");
}

TEST(LostFish, PikeOrPickerelOnTheFrogCostsAFrogAndThreeMinutes) {
  struct Case {
    int drawer, bait, roll;
    int seconds, timeLost, cash, luresLost;
  };
  const Case cases[] = {
      {3, 24, 3, 210, 180, 3, 1},  // the frog and a pike
      {3, 24, 4, 210, 180, 3, 1},  // the frog and a pickerel
      {3, 24, 6, 30, 0, 0, 0},     // a bowfin mangles it for nothing
      {3, 24, 0, 30, 0, 0, 0},     // thrown: the frog is kept
      {3, 23, 3, 30, 0, 0, 0},     // any other bait
      {6, 5, 4, 30, 0, 0, 0},      // the grass frog is no frog here
  };
  for (const Case& c : cases) {
    FightRig rig;
    rig.rig(Angler::Main, 2, c.drawer, c.bait);
    AnglerState& a = rig.angler(Angler::Main);
    a.baitCost = 3;  // priced by the snag test of the step
    LoseFish(rig.g(), Angler::Main, c.roll);
    EXPECT_EQ(a.secondsUsed, c.seconds) << c.drawer << "/" << c.bait << " roll " << c.roll;
    EXPECT_EQ(a.timeLost, c.timeLost);
    EXPECT_EQ(a.cash, c.cash);
    EXPECT_EQ(a.luresLost, c.luresLost);
    EXPECT_EQ(a.fishLanded, 0);
  }
}

TEST(FightFish, APikeOnThePartnersFrogThroughTheWholeFight) {
  FightRig rig;
  rig.partnerOnJoystick();
  rig.state().screen.actorMain = false;
  rig.state().screen.actorPartner = true;
  rig.rig(Angler::Partner, 4, 3, 24);
  AnglerState& p = rig.angler(Angler::Partner);
  p.baitCost = 3;
  p.cursor = FightRig::kLure;
  rig.g().random = GeneratorWhere([](RandomGenerator& r) { return Rolls(r, 3); });
  rig.fight(Angler::Partner);
  EXPECT_EQ(p.secondsUsed, 210);
  EXPECT_EQ(p.cash, 3);
  EXPECT_EQ(p.luresLost, 1);
  EXPECT_EQ(rig.angler(Angler::Main).secondsUsed, 0);
  EXPECT_EQ(rig.fishLeft(), 1);
  // The note is the partner's: his panel is cyan again, the main player's
  // untouched.
  EXPECT_EQ(rig.pixel(600, 240), 3);
  EXPECT_EQ(rig.pixel(50, 240), 0);
}

TEST(Rating, TheLastThresholdTheWeightExceeds) {
  struct Case {
    double weight;
    const char* rating;
  };
  const Case cases[] = {
      {0.5, ""},
      {3.00, ""},
      {3.01, " Not a bad fish!"},
      {4.00, " Not a bad fish!"},
      {4.01, " A decent fish!"},
      {6.01, " This should up your standings!"},
      {8.01, " A wall-hanger for most people!"},
      {10.01, " It is a real LUNKER!"},
      {11.01, " A fish to brag about!!"},
      {13.01, " A money fish for sure!!"},
      {15.00, " A money fish for sure!!"},
      {15.01, " A once in a lifetime fish!"},
      {18.61, " A once in a lifetime fish!"},
  };
  for (const Case& c : cases) EXPECT_EQ(Rating(c.weight), c.rating) << c.weight;
}

TEST(LandingNote, ByTheRollWithTheWeight) {
  EXPECT_EQ(LandingNote(7, 2.5), "You got him! The fish weighs 2.50 lbs. ");
  EXPECT_EQ(LandingNote(19, 0.5), "You got him! The fish weighs 0.50 lbs. ");
  EXPECT_EQ(LandingNote(20, 12.0),
            "After an wild fight you landed the fish! The fish weighs 12.00 lbs. ");
  EXPECT_EQ(LandingNote(26, 1.0),
            "After an wild fight you landed the fish! The fish weighs 1.00 lbs. ");
  EXPECT_EQ(LandingNote(27, 18.61),
            "This fish was a fighter, but you got him! The fish weighs 18.61 lbs. ");
}

TEST(LineRule, LightRodsAlone) {
  EXPECT_FALSE(LineAtRisk(7, 6.0));
  EXPECT_TRUE(LineAtRisk(7, 6.01));
  EXPECT_FALSE(LineAtRisk(8, 8.0));
  EXPECT_TRUE(LineAtRisk(8, 8.01));
  EXPECT_FALSE(LineAtRisk(6, 18.61));
  EXPECT_FALSE(LineAtRisk(1, 12.0));
}

TEST(LineRule, RodSevenWithASevenPoundFishSnapsHalfTheTimeAndOtherwiseSaysNothing) {
  FightRig rig;
  rig.rig(Angler::Main, 7);
  AnglerState& a = rig.angler(Angler::Main);
  int snapped = 0, silent = 0;
  for (int k = 0; k < 200; ++k) {
    rig.state().tournament.currentFishWeight = 7.0;
    const int before = a.secondsUsed;
    EXPECT_FALSE(LineHolds(rig.g(), Angler::Main));
    if (rig.state().tournament.currentFishWeight == 0.0) {
      ++snapped;
      EXPECT_EQ(a.secondsUsed, before + 60);
    } else {
      ++silent;
      EXPECT_EQ(rig.state().tournament.currentFishWeight, 7.0);  // kept for the next fraction
      EXPECT_EQ(a.secondsUsed, before);
    }
  }
  EXPECT_NEAR(snapped, 100, 25);
  EXPECT_EQ(snapped + silent, 200);
  rig.rig(Angler::Main, 8);
  EXPECT_TRUE(LineHolds(rig.g(), Angler::Main));
}

TEST(FightFish, TheSilentHalfLeavesFishOnShowingAndNothingElse) {
  FightRig rig;
  rig.rig(Angler::Main, 7);
  GameState& s = rig.state();
  s.tournament.currentFishWeight = 0.0;
  // A bass of 7 pounds: class 17 and whole pounds 7 are out of reach of
  // the search below, so class 20 with 7 pounds it is.
  rig.g().random = GeneratorWhere([](RandomGenerator& r) {
    if (!Rolls(r, 30)) return false;
    if (r.below(21) != 20) return false;
    const int rare = r.below(1000);
    if (rare == 777 || rare == 444 || r.below(9) != 7) return false;
    r.below(100);
    return r.below(30000) != 1 && r.below(2) == 1;
  });
  const uint64_t start = rig.now();
  rig.fight();
  const AnglerState& a = rig.angler(Angler::Main);
  EXPECT_GE(s.tournament.currentFishWeight, 7.0);
  EXPECT_EQ(a.secondsUsed, 0);
  EXPECT_EQ(a.fishLanded, 0);
  EXPECT_EQ(rig.fishLeft(), 1);
  // The big note: red with white letters, left up after its second.
  EXPECT_GT(rig.count(8, 229, 104, 331, 4), 5000);
  EXPECT_GT(rig.count(11, 255, 104, 280, 15), 50);
  EXPECT_GE(rig.now() - start, 1000u);
  EXPECT_TRUE(s.screen.noteText.empty());
}

TEST(FightFish, ALandedBassIsCountedAndChargedThenKeptOrReleasedBySize) {
  struct Case {
    const char* what;
    int roll;                   // FightRoll: 12 a keeper, 25 an undersized bass
    double lightest, heaviest;  // the weight drawn
    bool kept;
    int seconds;  // the landing, then keeping or letting go
  };
  const Case cases[] = {
      {"a keeper goes into the livewell", 12, 1.0, 1.99, true, 60 + 20},
      {"an undersized bass is let go", 25, 0.5, 0.99, false, 60 + 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FightRig rig;
    GameState& s = rig.state();
    rig.g().random = GeneratorWhere([&c](RandomGenerator& r) {
      return Rolls(r, c.roll) && BassOf(r, c.lightest, c.heaviest) && r.below(20) != 0;
    });
    rig.fight();
    const AnglerState& a = rig.angler(Angler::Main);
    const double w = s.tournament.currentFishWeight;
    EXPECT_EQ(w >= 1.0, c.kept) << w;
    EXPECT_EQ(a.fishLanded, 1);
    EXPECT_DOUBLE_EQ(a.weightLanded, w);
    EXPECT_EQ(a.secondsUsed, c.seconds);
    EXPECT_FALSE(a.bigFishToday);
    EXPECT_EQ(rig.fishLeft(), 1);
    if (c.kept) {
      EXPECT_EQ(a.fishCount, 1);
      EXPECT_EQ(a.livewell[4], w);
      EXPECT_DOUBLE_EQ(a.livewellTotal, w);
    } else {
      EXPECT_EQ(a.fishCount, 0);
    }
  }
}

TEST(FightFish, TheLandingWaitsForTheAnglersDeviceAfterTheNote) {
  struct Case {
    const char* what;
    Angler who;
    const char* script;  // the device's move two seconds after the landing
    Point note;          // a pixel of the note's box, in the angler's panel
  };
  const Case cases[] = {
      {"the main player's mouse moving away",
       Angler::Main,
       "wait 2000\nmouse 400 300\n",
       {40, 240}},
      {"the partner's joystick button",
       Angler::Partner,
       "wait 2000\njoypress 1\nwait 100000\n",
       {600, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FightRig rig(c.script);
    GameState& s = rig.state();
    if (c.who == Angler::Partner) {
      rig.partnerOnJoystick();
      s.screen.actorMain = false;
      s.screen.actorPartner = true;
      rig.rig(Angler::Partner, 3);
      rig.angler(Angler::Partner).cursor = FightRig::kLure;
      // The crosshair where the resting stick points, so only the button
      // counts.
      JoystickState& j = s.screen.joystick;
      j.crosshair = {int(std::lround(rig.platform->joystick.rawX * j.scaleX)) - j.offsetX,
                     int(std::lround(rig.platform->joystick.rawY * j.scaleY)) - j.offsetY};
    }
    rig.g().random = GeneratorWhere(
        [](RandomGenerator& r) { return Rolls(r, 12) && BassOf(r, 1.0, 2.0) && r.below(20) != 0; });
    const uint64_t start = rig.now();
    rig.fight(c.who);
    const AnglerState& a = rig.angler(c.who);
    const Angler other = c.who == Angler::Main ? Angler::Partner : Angler::Main;
    EXPECT_EQ(a.fishLanded, 1);
    EXPECT_EQ(a.fishCount, 1);
    EXPECT_EQ(a.secondsUsed, 60 + 20);
    EXPECT_EQ(rig.angler(other).secondsUsed, 0);
    EXPECT_GE(rig.now() - start, 2000u);
    EXPECT_LT(rig.now() - start, 4000u);
    EXPECT_EQ(rig.pixel(c.note.x, c.note.y), 3);
  }
}

// A bass of 0 or 1 pounds whose BIG BERTHA number comes up.
bool BerthasNumber(RandomGenerator& r) {
  if (!Rolls(r, 30) || r.below(21) != 3) return false;
  r.below(2);
  r.below(100);
  return r.below(30000) == 1;
}

TEST(FightFish, BigBerthaComesOnceADayAndIsTheDaysBigFish) {
  FightRig rig("key x\nkey n\nkey x\nwait 100000\n");  // her note, her certificate, the next note
  GameState& s = rig.state();
  AnglerState& a = rig.angler(Angler::Main);
  rig.rig(Angler::Main, 6);  // a heavy line
  a.bigFishWeight = 8.0;
  rig.g().random = GeneratorWhere(BerthasNumber);
  rig.fight();
  EXPECT_EQ(s.tournament.currentFishWeight, 18.61);
  EXPECT_TRUE(s.tournament.bigFishDrawn);
  EXPECT_FALSE(s.tournament.bigFishHooked);  // her award clears the mark
  EXPECT_TRUE(a.bigFishToday);
  EXPECT_DOUBLE_EQ(a.bigFishWeight, 18.61);
  EXPECT_EQ(a.livewell[4], 18.61);
  // Her number again the same day gives an ordinary bass.
  rig.g().random = GeneratorWhere(BerthasNumber);
  rig.fight();
  EXPECT_LT(s.tournament.currentFishWeight, 2.2);
  EXPECT_FALSE(s.tournament.bigFishHooked);
  EXPECT_EQ(a.fishLanded, 2);
  EXPECT_DOUBLE_EQ(a.bigFishWeight, 18.61);
}

TEST(Landing, AFishOverSevenAndAHalfPoundsMarksTheDayButKeepsItsBiggest) {
  struct Case {
    double weight, biggestBefore;
    bool bigFish;
    double biggestAfter;
  };
  const Case cases[] = {{7.5, 0.0, false, 0.0},
                        {7.51, 0.0, true, 7.51},
                        {7.6, 9.0, true, 9.0},
                        {9.5, 9.0, true, 9.5}};
  for (const Case& c : cases) {
    FightRig rig;
    AnglerState& a = rig.angler(Angler::Main);
    a.bigFishWeight = c.biggestBefore;
    rig.state().tournament.currentFishWeight = c.weight;
    LandFish(rig.g(), Angler::Main, 10);
    EXPECT_EQ(a.bigFishToday, c.bigFish) << c.weight;
    EXPECT_DOUBLE_EQ(a.bigFishWeight, c.biggestAfter);
  }
}

TEST(FightFish, TheCellsCountNeverGoesBelowNothing) {
  FightRig rig;
  rig.state().lake.cellFishCount[FightRig::kColumn][FightRig::kRow] = 0;
  rig.g().random = GeneratorWhere([](RandomGenerator& r) { return Rolls(r, 0); });
  rig.fight();
  EXPECT_EQ(rig.fishLeft(), 0);
  EXPECT_EQ(rig.angler(Angler::Main).secondsUsed, 30);
}

TEST(FightFish, TheFishOnTunePlaysWhenTheSoundIsOn) {
  for (bool sound : {true, false}) {
    FightRig rig;
    rig.state().screen.soundOn = sound;
    rig.g().random = GeneratorWhere([](RandomGenerator& r) { return Rolls(r, 1); });
    rig.fight();
    EXPECT_EQ(rig.g().tunes.tune == kFishOnTune, sound);
  }
}

TEST(StrikeAnimation, EachPictureShowsForAFifthOfASecondAndTheWaterComesBack) {
  struct Case {
    int sequence, pictures;
  };
  for (const Case& c : {Case{0, 3}, Case{3, 1}, Case{6, 2}}) {
    FightRig rig;
    Game& g = rig.g();
    // Pictures of a brown ring round a clear middle, over blue water.
    g.gfx.setColor(6);
    g.gfx.rectangle(0, 0, 15, 15);
    for (int picture = 105; picture <= 113; ++picture)
      g.buffers.tilePictures[picture - 1] = g.gfx.getImage(0, 0, 15, 15);
    g.gfx.setFillStyle(kSolidFill, 9);
    g.gfx.bar(0, 0, 639, 349);
    const Page before = rig.platform->fb.visible();
    rig.g().random = GeneratorWhere([&](RandomGenerator& r) { return r.below(10) == c.sequence; });
    const uint64_t start = rig.now();
    StrikeAnimation(g, Angler::Main);
    EXPECT_EQ(rig.now() - start, uint64_t(c.pictures * 200 + (c.pictures - 1) * 100));
    EXPECT_EQ(rig.changedSince(before), 0);
    EXPECT_EQ(SplashSequence(c.sequence).size(), size_t(c.pictures));
  }
}

}  // namespace
}  // namespace tw::testing
