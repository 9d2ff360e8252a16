// Part of Tarnwick, under the MIT licence (see LICENSE).
// Incidents on the water: what each hazard costs and whom, the broken
// propeller, a cell with two hazards, the screen shake, and the rescue of a
// boat stuck too long.
#include "boat/incidents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "boat/hazard_rig.h"
#include "boat/movement.h"
#include "boat/propulsion.h"
#include "ui/tune_player.h"

namespace tw::testing {
namespace {

// HazardRig counts the waits made while page 1 is on the screen, and a shake makes fifteen of
// them. takeFlips() also sets the count back to zero, so each call covers what happened since the
// last.
constexpr int kFlipsPerShake = 15;

// The boat on the outboard with both anglers in life jackets, so that no
// citation comes between the incidents.
void Outboard(HazardRig& rig, int speed) {
  rig.boat().outboardRunning = true;
  rig.boat().outboardSpeed = speed;
  rig.main().jacketOn = rig.partner().jacketOn = true;
}

TEST(Rocks, BelowTopSpeedCostOneToTenMinutesButNeverNine) {
  MapSketch lake('R');
  // The rocks lie one cell east of the boat's start at (30, 12), so a single 'D' runs onto them.
  lake.set(31, 12, 'c');
  // Each of the 150 trials shows a message box that takes a key to dismiss, more than the rig's
  // default of 40 keys.
  HazardRig rig(lake, 200);
  std::set<int> minutesSeen;
  for (int trial = 0; trial < 150; ++trial) {
    SCOPED_TRACE(trial);
    rig.freshClocks();
    // Put the boat back beside the rocks and free it: a boat left hung up can have its next move
    // refused, as the rescue test shows, and the trial would then measure nothing.
    rig.boat().column = 30;
    rig.boat().hungUp = false;
    rig.main().cash = rig.partner().cash = 0;
    rig.main().timeLost = rig.partner().timeLost = 0;
    Outboard(rig, 4);
    MoveBoat(rig.g(), 'D');
    // timeLost holds the incident's penalty alone, while secondsUsed has the move in it too. Rocks
    // that cost 3 minutes give 180 lost and 195 used.
    const int seconds = rig.main().timeLost;
    const int minutes = seconds / 60;
    minutesSeen.insert(minutes);
    EXPECT_EQ(seconds % 60, 0);
    EXPECT_EQ(rig.partner().timeLost, seconds);
    EXPECT_EQ(rig.main().secondsUsed, 15 + seconds);  // the move's own 15 seconds first
    EXPECT_EQ(rig.partner().secondsUsed, 15 + seconds);
    // Thirty minutes marks the repair, the one outcome here that costs money. The $100 falls on
    // the main player, though both anglers lose the time.
    EXPECT_EQ(rig.main().cash, minutes == 30 ? 100 : 0);
    EXPECT_EQ(rig.partner().cash, 0);
    EXPECT_TRUE(rig.boat().hungUp);
    EXPECT_TRUE(rig.boat().propIntact);
    EXPECT_TRUE(rig.boat().outboardRunning);
    const std::vector<MessageText> messages = rig.takeMessages();
    ASSERT_EQ(messages.size(), 1u);
    if (minutes == 30)
      EXPECT_EQ(messages[0],
                (MessageText{"You have struck some ROCKS! You waste",
                             "30 minutes of fishing time doing a",
                             "hasty repair job. It will cost $100", "to fix it right later."}));
    else
      EXPECT_EQ(messages[0],
                (MessageText{"You have hit some ROCKS!", "Although no damage was done, you",
                             "lose " + std::to_string(minutes) + " minutes."}));
    EXPECT_EQ(rig.takeFlips(), kFlipsPerShake);
  }
  // The sets must be equal, so each of these ten values has to turn up within the 150 trials and
  // no other may. Nine is missing and the repair's thirty is there.
  EXPECT_EQ(minutesSeen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 30}));
}

TEST(Rocks, AtTopSpeedBreakThePropAndEndTheCheck) {
  MapSketch lake('R');
  lake.set(31, 12, 'c');
  HazardRig rig(lake);
  Outboard(rig, 5);
  // Outboard() sets the speed without drawing anything. The row is drawn here so that the grey
  // pixel checked below comes from the crash and not from a row that was never lit.
  DrawSpeedRow(rig.g());
  MoveBoat(rig.g(), 'D');
  const BoatState& b = rig.boat();
  EXPECT_FALSE(b.outboardRunning);
  EXPECT_FALSE(b.propIntact);
  EXPECT_TRUE(b.hungUp);
  // A move at speed 5 takes 10 seconds, and the broken prop adds 10 minutes.
  EXPECT_EQ(rig.main().secondsUsed, 10 + 600);
  EXPECT_EQ(rig.partner().secondsUsed, 10 + 600);
  EXPECT_EQ(rig.main().timeLost, 600);
  EXPECT_EQ(rig.partner().timeLost, 600);
  EXPECT_EQ(rig.main().cash, 200);
  EXPECT_EQ(rig.partner().cash, 0);
  // Only the broken prop's two messages: the ordinary rocks do not follow.
  EXPECT_EQ(rig.takeMessages(),
            (std::vector<MessageText>{
                {"You have hit some ROCKS!", "Your prop has been broken, and",
                 "you have no spare. Now you cannot", "use the outboard motor!"},
                {"This mistake will cost you $200", "to repair and you lose 10 minutes",
                 "while you regain your composure...."}}));
  EXPECT_EQ(rig.takeFlips(), kFlipsPerShake);
  EXPECT_EQ(rig.pixel(85, 52), 7);  // the speed-5 cell is grey again
  EXPECT_EQ(rig.g().tunes.tune, kStopTune);

  ToggleOutboard(rig.g());
  EXPECT_FALSE(b.outboardRunning);
  EXPECT_EQ(
      rig.takeMessages(),
      (std::vector<MessageText>{{"It makes no sense to start the outboard",
                                 "motor. You broke your prop on the rocks", "...remember?"}}));
  // Still the 610 seconds from the crash: trying to start the outboard without a prop costs no
  // time.
  EXPECT_EQ(rig.main().secondsUsed, 610);
}

TEST(Incidents, ADryRockyCellGivesTwo) {
  MapSketch lake('R');
  lake.set(31, 12, 'c');
  HazardRig rig(lake);
  // Has to follow the rig's construction, which fills every depth with 10. The cell now has no
  // water and still shows rocks, so one arrival sets off both incidents, running aground first.
  rig.dry(31, 12);
  Outboard(rig, 1);
  MoveBoat(rig.g(), 'D');
  const std::vector<MessageText> messages = rig.takeMessages();
  ASSERT_EQ(messages.size(), 2u);
  ASSERT_EQ(messages[0].size(), 2u);
  EXPECT_EQ(messages[0][0], "You have RUN AGROUND!");
  // The minutes are drawn at random, so they are read out of the message: substr skips the fixed
  // words and stoi stops at the space before "Minutes". The line is then rebuilt from the number
  // to check the rest of its wording.
  const int agroundMinutes =
      std::stoi(messages[0][1].substr(std::string("This accident costs you ").size()));
  EXPECT_EQ(messages[0][1],
            "This accident costs you " + std::to_string(agroundMinutes) + " Minutes");
  EXPECT_GE(agroundMinutes, 1);
  EXPECT_LE(agroundMinutes, 10);
  // The rocks may end in either of their two outcomes here, lost minutes or the repair.
  EXPECT_TRUE(messages[1][0] == "You have hit some ROCKS!" ||
              messages[1][0] == "You have struck some ROCKS! You waste");
  EXPECT_EQ(rig.takeFlips(), 2 * kFlipsPerShake);
  // The rocks must add time of their own on top of the grounding. With 4 minutes aground and 6 on
  // the rocks, timeLost is 600 and secondsUsed 630, as a move at speed 1 takes 30.
  EXPECT_GT(rig.main().timeLost, agroundMinutes * 60);
  EXPECT_EQ(rig.main().secondsUsed, 30 + rig.main().timeLost);
  EXPECT_TRUE(rig.boat().hungUp);
}

TEST(Incidents, EachHazardCostsBothAnglersTimeAndTheMainPlayerTheMoney) {
  struct Case {
    char cell;
    int seconds, dollars;
    const char* firstLine;  // nullptr: no incident
  };
  const Case cases[] = {
      {'[', 300, 0, "You have struck a STUMP!"},
      {'_', 300, 0, "You have struck a STUMP!"},
      {'k', 600, 75, "Your boat hits a BOAT DOCK! The owner"},
      {'l', 600, 75, "Your boat hits a BOAT DOCK! The owner"},
      {'p', 600, 75, "Your boat hits a BOAT DOCK! The owner"},
      {'u', 600, 50, "You have run into ANOTHER BOAT!"},
      {'v', 600, 50, "You have run into ANOTHER BOAT!"},
      {'}', 600, 50, "You have run into ANOTHER BOAT!"},
      {'~', 600, 50, "You have run into ANOTHER BOAT!"},
      {'|', 300, 0, "You have run into a floating sign"},
      {'Y', 300, 0, "You have struck a submerged LOG!"},
      {'Z', 300, 0, "You have struck a submerged LOG!"},
      // What a lure can snag on is not always something the boat hits.
      {'n', 0, 0, nullptr},
      {'o', 0, 0, nullptr},
      {'w', 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("cell ") + c.cell);
    MapSketch lake('R');
    // The cell straight north of the boat, where 'W' takes it.
    lake.set(30, 11, c.cell);
    HazardRig rig(lake);
    rig.boat().paddleInUse = true;  // 120 seconds a move, and no citations
    MoveBoat(rig.g(), 'W');
    for (const AnglerState* a : {&rig.main(), &rig.partner()}) {
      // For the dock 'k' this is 120 + 600 = 720 seconds used by each angler, of which 600 are
      // lost, and $75 for the main player.
      EXPECT_EQ(a->secondsUsed, 120 + c.seconds);
      EXPECT_EQ(a->timeLost, c.seconds);
    }
    EXPECT_EQ(rig.main().cash, c.dollars);
    EXPECT_EQ(rig.partner().cash, 0);
    // Any of the listed incidents leaves the boat hung up; a cell without one leaves it free.
    EXPECT_EQ(rig.boat().hungUp, c.firstLine != nullptr);
    const std::vector<MessageText> messages = rig.takeMessages();
    if (!c.firstLine) {
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(rig.takeFlips(), 0);
      continue;
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0][0], c.firstLine);
    EXPECT_EQ(rig.takeFlips(), kFlipsPerShake);
  }
}

TEST(Incidents, TheSignsMessageQuotesIt) {
  MapSketch lake('R');
  lake.set(30, 11, '|');
  HazardRig rig(lake);
  rig.boat().paddleInUse = true;
  MoveBoat(rig.g(), 'W');
  // The table above compares first lines only, so the full text with its quotation marks is
  // checked here.
  EXPECT_EQ(rig.takeMessages(),
            (std::vector<MessageText>{{"You have run into a floating sign",
                                       "that reads \"NO WAKE\". Aside from a scratch",
                                       "or two there is no damage. 5 minutes are lost!"}}));
}

// Page 1 is page 0 read 16 pixels further on, with CRUNCH! written over
// it three times in white.
TEST(Crunch, ShakesTheScreenMovedSixteenPixelsLeft) {
  for (bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    HazardRig rig;
    Graphics& gfx = rig.g().gfx;
    // The colours run from 0 to 14, so any 15 on the shaken page is lettering. Moving 16 pixels
    // along changes x / 3 by 5 or 6, and so the colour: a page copied without the shift would be
    // counted as wrong.
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) gfx.putPixel(x, y, (x / 3 + y) % 15);  // no white
    const Page before = rig.page();
    rig.state().screen.soundOn = sound;
    CrunchEffect(rig.g());

    EXPECT_EQ(rig.takeFlips(), kFlipsPerShake);
    // After the shake both page numbers are back at 0 and page 0 is as it was, so later drawing
    // goes to the page on the screen.
    EXPECT_EQ(rig.fb().visualPage, 0);
    EXPECT_EQ(rig.fb().activePage, 0);
    EXPECT_EQ(rig.page(), before);
    EXPECT_EQ(rig.g().tunes.tune, sound ? kCrashTune : nullptr);
    EXPECT_EQ(rig.g().tunes.repeatsLeft, sound ? 3 : 0);

    ASSERT_TRUE(rig.shakenPage().has_value());
    const Page& shaken = *rig.shakenPage();
    int white = 0, moved = 0, wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        // The page is read as one long run of pixels, so the shift carries over from row to row:
        // the last 16 columns show the first 16 of the row below. In the bottom row they run past
        // the end and are expected to be 0.
        const int i = y * kScreenWidth + x + 16;
        const int want = i < kScreenWidth * kScreenHeight
                             ? before[i / kScreenWidth][i % kScreenWidth]
                             : 0;  // past the end of the page
        if (shaken[y][x] == 15)
          ++white;
        else if (shaken[y][x] == want)
          ++moved;
        else
          ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    // A lower bound that shows the lettering is there without fixing its exact shape.
    EXPECT_GT(white, 2000);
    EXPECT_EQ(white + moved, kScreenWidth * kScreenHeight);
    // The letters lie in the top left, where the three copies were written.
    for (int y = 160; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) ASSERT_NE(shaken[y][x], 15) << x << "," << y;
  }
}

// --- The rescue ---------------------------------------------------------------

struct Offset {
  // In map cells from the boat: dx grows to the east and dy to the south.
  int dx, dy;
  friend bool operator==(const Offset&, const Offset&) = default;
};

TEST(Rescue, OnTheFifthRefusalTheFishermenPushTheBoatToTheFirstWaterCell) {
  // Listed in the order the rescue tries the cells beside the boat. Most of the cases below offer
  // one direction together with the next, which pins the order link by link.
  const Offset E{1, 0}, W{-1, 0}, N{0, -1}, S{0, 1}, NE{1, -1}, NW{-1, -1}, SE{1, 1}, SW{-1, 1};
  struct Case {
    const char* what;
    std::vector<std::pair<Offset, char>> cells;  // around the boat on dry land
    // Empty when the boat is to stay where it is.
    std::optional<Offset> goesTo;
  };
  // The farther cases show nearness deciding: (0, -2) wins over (-3, 0), and (-3, 1) over (4, 0).
  // In the last case the water is at column 30 - 11 = 19, just left of the view, which starts at
  // column 20, so it does not count.
  const Case cases[] = {
      {"all round: east",
       {{E, 'R'}, {W, 'R'}, {N, 'R'}, {S, 'R'}, {NE, 'R'}, {NW, 'R'}, {SE, 'R'}, {SW, 'R'}},
       E},
      {"west before north", {{W, 'S'}, {N, 'R'}}, W},
      {"north before south", {{N, 'T'}, {S, 'R'}}, N},
      {"south before north-east", {{S, 'U'}, {NE, 'R'}}, S},
      {"north-east before north-west", {{NE, 'V'}, {NW, 'R'}}, NE},
      {"north-west before south-east", {{NW, 'W'}, {SE, 'R'}}, NW},
      {"south-east before south-west", {{SE, 'X'}, {SW, 'R'}}, SE},
      {"south-west last", {{SW, 'w'}}, SW},
      {"weeds count", {{S, 'x'}}, S},
      {"a log or rocks do not", {{E, 'Y'}, {W, 'a'}, {N, '['}, {SW, 'R'}}, SW},
      // No water beside the boat: the nearest further out.
      {"two rings out", {{{0, -2}, 'R'}, {{2, 2}, 'R'}, {{-3, 0}, 'R'}}, Offset{0, -2}},
      {"three rings out", {{{-3, 1}, 'R'}, {{4, 0}, 'R'}}, Offset{-3, 1}},
      {"only water out of the view", {{{-11, 0}, 'R'}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Land everywhere but the boat's own cell and those of the case. The rig gives every cell 10
    // feet of depth, so it is the picture, not the depth, that rules a cell out.
    MapSketch lake('D');
    lake.set(30, 12, 'R');
    for (const auto& [at, cell] : c.cells) lake.set(30 + at.dx, 12 + at.dy, cell);
    HazardRig rig(lake);
    BoatState& b = rig.boat();
    b.hungUp = true;
    b.lastMoveKey = '+';  // came in ahead: nothing moves it
    // Not zero, so that the check below can show the rescue leaving the count of casts alone.
    b.castsSinceMove = 3;
    // Each 'D' is refused, even where water lies to the east. A refusal shows a message and costs
    // both anglers 10 seconds, 50 in all; the fifth also brings the rescue, hence six messages.
    for (int refusal = 1; refusal <= 5; ++refusal) MoveBoat(rig.g(), 'D');
    const std::vector<MessageText> messages = rig.takeMessages();
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[5],
              (MessageText{"Just when you thought you were hopelessly",
                           "stuck, a couple of nearby fisherman assist",
                           "you in freeing your boat! You will owe them", "a beer or two later!"}));
    // Only the five refusals cost anything.
    EXPECT_EQ(rig.main().secondsUsed, 50);
    EXPECT_EQ(rig.partner().secondsUsed, 50);
    // The count of refusals starts again and the remembered key is cleared, even when no water was
    // found. The push burns no gasoline.
    EXPECT_EQ(b.stuckCount, 0);
    EXPECT_EQ(b.lastMoveKey, 0);
    EXPECT_EQ(b.castsSinceMove, 3);
    EXPECT_EQ(b.gasoline, kFullGasoline);
    const Offset at{b.column - 30, b.row - 12};
    if (c.goesTo) {
      EXPECT_EQ(at, *c.goesTo);
      EXPECT_FALSE(b.hungUp);
    } else {
      // With nowhere to go the message is still shown, but the boat stays in its cell and remains
      // hung up.
      EXPECT_EQ(at, (Offset{0, 0}));
      EXPECT_TRUE(b.hungUp);
    }
  }
}

}  // namespace
}  // namespace tw::testing
