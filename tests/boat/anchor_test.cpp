// Part of Tarnwick, under the MIT licence (see LICENSE).
// The anchor and the life jackets: lowering, raising and losing the
// anchor, each angler's jacket, the citation for running the outboard
// without one, and paddling with the anchor down.
#include "boat/anchor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boat/hazard_rig.h"
#include "boat/movement.h"
#include "ui/tune_player.h"

namespace tw::testing {
namespace {

// The screen is checked as well as the state: the pixels probed are yellow while the anchor is
// down or a jacket is on, and grey again afterwards.
constexpr int kYellow = 14, kGrey = 7;
// The x where the text of each angler's notes box starts, as ReadNoteBox wants it. It reads twelve
// characters of 8 pixels, so the partner's text spans x 536 to 631.
constexpr int kMainNotes = 9, kPartnerNotes = 536;

// The part of the citation that is the same whoever gets it. GoesToWhoeverHasNoJacket puts the
// line that says who was cited in front of it.
const MessageText kCitationRest = {"the boat with the outboard while not wearing a",
                                   "life vest. This will cost you 15 minutes of",
                                   "valuable fishing time and a $50 fine!"};

TEST(Anchor, LoweredAndRaisedForHalfAMinuteOfBothAnglers) {
  HazardRig rig;
  BoatState& b = rig.boat();
  // Set to true first, so that false after lowering and true after raising both show ToggleAnchor
  // changing it.
  b.driftAllowed = true;
  ToggleAnchor(rig.g());
  EXPECT_EQ(b.anchorText, "Down");
  EXPECT_FALSE(b.driftAllowed);
  EXPECT_EQ(rig.pixel(58, 24), kYellow);
  EXPECT_EQ(rig.pixel(19, 27), 4);  // the red N over its label
  EXPECT_EQ(rig.main().secondsUsed, 30);
  EXPECT_EQ(rig.partner().secondsUsed, 30);

  ToggleAnchor(rig.g());
  EXPECT_EQ(b.anchorText, "Up");
  EXPECT_TRUE(b.driftAllowed);
  EXPECT_EQ(rig.pixel(58, 24), kGrey);
  // The totals run on: 30 seconds for lowering and 30 more for raising, charged to each angler.
  EXPECT_EQ(rig.main().secondsUsed, 60);
  EXPECT_EQ(rig.partner().secondsUsed, 60);
  EXPECT_TRUE(rig.takeMessages().empty());
}

TEST(Anchor, NWithTheAnchorLostOnlySaysSo) {
  HazardRig rig;
  BoatState& b = rig.boat();
  b.anchorText = "LOST";
  b.anchorLost = true;
  // Starts false, as lowering the anchor leaves it, so the check below shows that ToggleAnchor
  // lets the boat drift even with no anchor left to raise. The attempt still costs both anglers 30
  // seconds.
  b.driftAllowed = false;
  ToggleAnchor(rig.g());
  EXPECT_EQ(rig.takeMessages(), std::vector<MessageText>{{"You have no anchor to raise!"}});
  EXPECT_EQ(b.anchorText, "LOST");
  EXPECT_TRUE(b.driftAllowed);
  EXPECT_EQ(rig.main().secondsUsed, 30);
  EXPECT_EQ(rig.partner().secondsUsed, 30);
}

TEST(Anchor, LeftDownUnderTheOutboardItIsLostSoonerOrLater) {
  HazardRig rig;
  BoatState& b = rig.boat();
  // CheckAnchorAndJackets also hands out citations. Without the jackets one could come before the
  // line snaps and upset the exact checks of money, time and messages at the end.
  rig.main().jacketOn = rig.partner().jacketOn = true;
  b.anchorText = "Down";
  // With the outboard off nothing happens to it.
  for (int arrival = 0; arrival < 300; ++arrival) CheckAnchorAndJackets(rig.g());
  EXPECT_EQ(b.anchorText, "Down");

  b.outboardRunning = true;
  int arrivals = 0;
  // The loss comes by chance, so the loop runs until it happens. The limit makes a loss that never
  // comes fail the ASSERT instead of looping for ever.
  while (!b.anchorLost && arrivals < 300) {
    ++arrivals;
    CheckAnchorAndJackets(rig.g());
  }
  ASSERT_TRUE(b.anchorLost);
  EXPECT_EQ(b.anchorText, "LOST");
  EXPECT_TRUE(b.driftAllowed);
  // Cash goes up by what is owed: the $30 of the message, put on the main player alone. No time is
  // charged.
  EXPECT_EQ(rig.main().cash, 30);
  EXPECT_EQ(rig.partner().cash, 0);
  EXPECT_EQ(rig.main().secondsUsed, 0);
  EXPECT_EQ(rig.takeMessages(),
            (std::vector<MessageText>{{"You inadvertently left the anchor down, and",
                                       "the line has snapped. You have lost your",
                                       "ANCHOR! It will cost you $30 to replace it", "later."}}));
}

TEST(Anchor, PaddlingWithItDownCostsFiveMinutesAMove) {
  HazardRig rig;
  rig.boat().paddleInUse = true;
  rig.boat().anchorText = "Down";
  MoveBoat(rig.g(), 'W');
  MoveBoat(rig.g(), 'W');
  const MessageText drag = {"Even though your paddle strokes are admirably",
                            "strong, the boat seems to weigh a ton. After",
                            "paddling for 5 minutes, you realize that",
                            "you left the anchor down!"};
  EXPECT_EQ(rig.takeMessages(), (std::vector<MessageText>{drag, drag}));
  EXPECT_EQ(rig.boat().anchorText, "Down");
  for (const AnglerState* a : {&rig.main(), &rig.partner()}) {
    // Each move costs its own 120 seconds plus 300 for the drag, so 2 * 420 = 840 are used. The
    // paddling itself is not time lost, which makes timeLost 600.
    EXPECT_EQ(a->secondsUsed, 2 * (120 + 300));
    EXPECT_EQ(a->timeLost, 2 * 300);
  }
}

TEST(Jacket, EachAnglerPutsHisOwnOnForAMinuteOfHisOwnTime) {
  const int right = 639;
  struct Case {
    Angler who;
    Point bar;  // a pixel of the angler's "Life Jacket" bar
    int notes, otherNotes;
  };
  const Case cases[] = {{Angler::Main, {98, 21}, kMainNotes, kPartnerNotes},
                        {Angler::Partner, {right - 8, 21}, kPartnerNotes, kMainNotes}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who == Angler::Main ? "main player" : "partner");
    HazardRig rig;
    AnglerState& a = rig.state().angler(c.who);
    const AnglerState& other =
        rig.state().angler(c.who == Angler::Main ? Angler::Partner : Angler::Main);
    ToggleJacket(rig.g(), c.who);
    EXPECT_TRUE(a.jacketOn);
    EXPECT_FALSE(other.jacketOn);
    EXPECT_EQ(rig.pixel(c.bar.x, c.bar.y), kYellow);
    EXPECT_EQ(a.secondsUsed, 60);
    EXPECT_EQ(other.secondsUsed, 0);
    EXPECT_EQ(WithoutSpaces(ReadNoteBox(rig.page(), c.notes)),
              WithoutSpaces("You now have your life jacket on."));
    // The note goes to the angler who acted; the other's box stays blank.
    EXPECT_EQ(ReadNoteBox(rig.page(), c.otherNotes), "");

    ToggleJacket(rig.g(), c.who);
    EXPECT_FALSE(a.jacketOn);
    EXPECT_EQ(rig.pixel(c.bar.x, c.bar.y), kGrey);
    EXPECT_EQ(a.secondsUsed, 120);
    // An exact match, so the earlier note must be gone from the box, not merely followed by this
    // one.
    EXPECT_EQ(WithoutSpaces(ReadNoteBox(rig.page(), c.notes)),
              WithoutSpaces("You have removed your life jacket."));
  }
}

TEST(Citation, GoesToWhoeverHasNoJacket) {
  struct Case {
    const char* what;
    bool noPartner, mainJacket, partnerJacket;
    const char* firstLine;  // nullptr: never cited
    int mainFine, partnerFine;
  };
  // Both cases without a partner leave the partner's jacket off: a lone angler wearing his own
  // must not be cited for it.
  const Case cases[] = {
      {"alone without a jacket", true, false, false,
       "You have just received a citation for running", 50, 0},
      {"alone in a jacket", true, true, false, nullptr, 0, 0},
      {"neither in a jacket", false, false, false, "You have BOTH received a citation for running",
       50, 50},
      {"only the main player without", false, false, true,
       "You have just received a citation for running", 50, 0},
      {"only the partner without", false, true, false,
       "Your partner has just received a citation for running", 0, 50},
      {"both in jackets", false, true, true, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardRig rig;
    rig.state().setup.noPartner = c.noPartner;
    // HazardRig starts with the sound off; it is turned on here for the citation tune checked
    // below.
    rig.state().screen.soundOn = true;
    rig.main().jacketOn = c.mainJacket;
    rig.partner().jacketOn = c.partnerJacket;
    rig.boat().outboardRunning = true;
    std::vector<MessageText> messages;
    // Citations come by chance. Stopping at the first one keeps the fines and counts below to a
    // single citation, while the cases with no citation go through all 400 arrivals.
    for (int arrival = 0; arrival < 400 && messages.empty(); ++arrival) {
      CheckAnchorAndJackets(rig.g());
      messages = rig.takeMessages();
    }
    if (!c.firstLine) {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(rig.main().secondsUsed, 0);
      continue;
    }
    ASSERT_FALSE(messages.empty());
    MessageText want{c.firstLine};
    want.insert(want.end(), kCitationRest.begin(), kCitationRest.end());
    // Only the first message is compared, because a rare citation is followed by a second one with
    // the disqualification.
    EXPECT_EQ(messages[0], want);
    EXPECT_EQ(rig.g().tunes.tune, kCitationTune);
    EXPECT_EQ(rig.main().secondsUsed, 900);
    EXPECT_EQ(rig.main().timeLost, 900);
    // The quarter of an hour is lost by both anglers even when one of them is cited; without a
    // partner his clock stands still.
    EXPECT_EQ(rig.partner().secondsUsed, c.noPartner ? 0 : 900);
    EXPECT_EQ(rig.main().cash, c.mainFine);
    EXPECT_EQ(rig.partner().cash, c.partnerFine);
    // The fine is $50 a citation, so 50 / 50 expects one and 0 / 50 none.
    EXPECT_EQ(rig.main().citations, c.mainFine / 50);
    EXPECT_EQ(rig.partner().citations, c.partnerFine / 50);
  }
}

TEST(Citation, NoneWithTheOutboardOff) {
  HazardRig rig;
  rig.boat().trollingMotorDown = true;
  for (int arrival = 0; arrival < 300; ++arrival) CheckAnchorAndJackets(rig.g());
  EXPECT_TRUE(rig.takeMessages().empty());
  EXPECT_EQ(rig.main().citations, 0);
}

// One citation in a thousand ends in the threat of disqualification, which
// is all it is.
TEST(Citation, TheDisqualificationIsAWarningOnly) {
  HazardRig rig;
  rig.state().setup.noPartner = true;
  rig.boat().outboardRunning = true;
  // Looks ahead on a copy and steps the real generator until its next two draws are 0 of 20 and 0
  // of 1000, which make a citation and then the threat. The test relies on CheckAnchorAndJackets
  // making these two draws first and in this order. About one state in 20000 fits, so a million
  // tries are plenty.
  for (int tries = 0; tries < 1000000; ++tries) {
    RandomGenerator peek = rig.g().random;
    if (peek.below(20) == 0 && peek.below(1000) == 0) break;
    rig.g().random.next();
  }
  CheckAnchorAndJackets(rig.g());
  const std::vector<MessageText> messages = rig.takeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(
      messages[1],
      (MessageText{"You have been disqualified from this day", "of the tournament! You will not be",
                   "allowed to weigh in. Remember your life", "jacket next time!"}));
  // The same costs as an ordinary citation: one fine, one count and 15 minutes, with the day still
  // going on.
  EXPECT_EQ(rig.main().cash, 50);
  EXPECT_EQ(rig.main().citations, 1);
  EXPECT_EQ(rig.main().secondsUsed, 900);
  EXPECT_FALSE(rig.state().tournament.dayOver);
}

}  // namespace
}  // namespace tw::testing
