// Part of Tarnwick, under the MIT licence (see LICENSE).
// The fish formula: who gets a shot and what it costs, its refusals, and
// how long a shot lasts.
#include "fishing/fish_formula.h"

#include <gtest/gtest.h>

#include "fishing/fishing_rig.h"
#include "fishing/strike.h"

namespace tw::testing {
namespace {

TEST(FishFormula, AShotForEachAnglerTheActorFlagsNameTenSecondsEach) {
  struct Case {
    bool main, partner;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    FishingRig rig;
    rig.rig(Angler::Main, 1);
    rig.rig(Angler::Partner, 2);
    rig.state().screen.actorMain = c.main;
    rig.state().screen.actorPartner = c.partner;
    FishFormula(rig.g());
    for (Angler who : {Angler::Main, Angler::Partner}) {
      const bool given = who == Angler::Main ? c.main : c.partner;
      const AnglerState& a = rig.angler(who);
      EXPECT_EQ(a.formulaOn, given);
      EXPECT_EQ(a.formulaCastsLeft, given ? 7 : 0);
      EXPECT_EQ(a.secondsUsed, given ? 10 : 0);
    }
  }
}

TEST(FishFormula, WithoutABaitedRodNothingIsAddedForAnyone) {
  struct Case {
    bool mainRod, mainBait, partnerRod;
  };
  const Case cases[] = {
      {false, false, true},  // the main player has no rod
      {true, false, true},   // a rod with no bait
      {true, true, false},   // the partner has no rod: the main player goes without too
  };
  for (const Case& c : cases) {
    FishingRig rig;
    if (c.mainRod) rig.rig(Angler::Main, 1, c.mainBait ? 1 : 0);
    if (c.partnerRod) rig.rig(Angler::Partner, 2);
    rig.state().screen.actorMain = true;
    rig.state().screen.actorPartner = true;
    FishFormula(rig.g());
    for (Angler who : {Angler::Main, Angler::Partner}) {
      EXPECT_FALSE(rig.angler(who).formulaOn);
      EXPECT_EQ(rig.angler(who).secondsUsed, 0);
    }
  }
}

TEST(FishFormula, AShotWorksForSixCastsAndTheFirstStepOfTheSeventh) {
  FishingRig rig;
  rig.rig(Angler::Main, 3);
  rig.state().screen.actorMain = true;
  AnglerState& a = rig.angler(Angler::Main);
  FishFormula(rig.g());
  for (int cast = 1; cast <= 6; ++cast) {
    rig.aim(Angler::Main, 30, 0);
    CastCommand(rig.g(), Angler::Main);
    EXPECT_TRUE(a.formulaOn) << cast;
    EXPECT_EQ(a.formulaCastsLeft, 7 - cast);
  }
  // A new shot starts the count again.
  FishFormula(rig.g());
  EXPECT_EQ(a.formulaCastsLeft, 7);
  for (int cast = 1; cast <= 7; ++cast) {
    rig.aim(Angler::Main, 30, 0);
    CastCommand(rig.g(), Angler::Main);
  }
  EXPECT_FALSE(a.formulaOn);
  EXPECT_EQ(a.formulaCastsLeft, 0);
  EXPECT_EQ(a.secondsUsed, 2 * 10 + 13 * 30);
}

TEST(FishFormula, LowersTheThresholdFromTheIntermediateLevelOn) {
  FishingRig rig;
  rig.rig(Angler::Main, 1);
  AnglerState& a = rig.angler(Angler::Main);
  for (Skill level : {Skill::Novice, Skill::Intermediate, Skill::Professional}) {
    rig.state().setup.skill = level;
    a.formulaOn = false;
    EXPECT_EQ(EagernessThreshold(StrikeRigOf(rig.state(), Angler::Main)), 8);
    a.formulaOn = true;
    EXPECT_EQ(EagernessThreshold(StrikeRigOf(rig.state(), Angler::Main)),
              level == Skill::Novice ? 8 : 7);
  }
}

}  // namespace
}  // namespace tw::testing
