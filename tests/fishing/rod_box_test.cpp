// Part of Tarnwick, under the MIT licence (see LICENSE).
// The rod box: the rod taken in hand with the keys, the mouse or the
// joystick, what a change costs, and the rig that comes with the rod.
#include "fishing/rod_box.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fishing_rig.h"

namespace tw::testing {
namespace {

// "Up Up Enter" as a script of keys.
std::string Keys(const std::string& names) {
  std::istringstream in(names);
  std::string name, script;
  while (in >> name) script += "key " + name + "\n";
  return script;
}

constexpr int kMagenta = 5;

// Whether rod r's row (r = 9: "no rod") shows the highlight bar.
bool RowHighlighted(const FishingRig& rig, int rod) {
  const int y = rod == kNoRod ? 115 : 25 + 10 * rod;
  return rig.pixel(300, y - 7) == kMagenta && rig.pixel(10, y + 1) == kMagenta;
}

TEST(RodBox, ArrowKeysWrapBetweenTheRodsAndNoRod) {
  struct Case {
    int start;
    const char* keys;
    int rod;
  };
  const Case cases[] = {
      {1, "Up Enter", kNoRod},   {kNoRod, "Down Enter", 1}, {1, "Up Down Enter", 1},
      {8, "Down Enter", kNoRod}, {3, "Down Down Enter", 5}, {2, "x Space Up Enter", 1},
      {1, "Up Esc", kNoRod},  // ESC keeps the rod highlighted last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FishingRig rig(Keys(c.keys));
    rig.mainOnKeyboard();
    rig.angler(Angler::Main).rodInHand = c.start;
    RodBox(rig.g(), Angler::Main);
    EXPECT_EQ(rig.angler(Angler::Main).rodInHand, c.rod);
    EXPECT_EQ(rig.angler(Angler::Main).rodLine,
              c.rod == kNoRod ? "No Rod Selected" : RodRowText(rig.angler(Angler::Main), c.rod));
  }
}

TEST(RodBox, UpFromRodOneHighlightsNoRodSelected) {
  FishingRig rig(Keys("Up"));
  rig.mainOnKeyboard();
  rig.angler(Angler::Main).rodInHand = 1;
  EXPECT_THROW(RodBox(rig.g(), Angler::Main), RunFinished);  // still open
  EXPECT_TRUE(RowHighlighted(rig, kNoRod));
  EXPECT_FALSE(RowHighlighted(rig, 1));
  // The box and its keyboard instructions in red.
  EXPECT_EQ(rig.pixel(5, 10), 7);
  EXPECT_EQ(rig.pixel(8, 12), 1);
  EXPECT_GT(rig.count(30, 120, 300, 134, 4), 100);
}

TEST(RodBox, AChangeOfRodCostsFifteenSeconds) {
  struct Case {
    const char* keys;
    bool clockStopped;
    int seconds;
  };
  const Case cases[] = {
      {"Enter", false, 0},                                   // the same rod
      {"Down Up Enter", false, 0},                           // and back again
      {"Down Enter", false, 15},   {"Down Esc", false, 15},  // ESC does not undo the change
      {"Down Enter", true, 0},  // nothing is charged before the clock starts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FishingRig rig(Keys(c.keys));
    rig.mainOnKeyboard();
    rig.state().tournament.clockStopped = c.clockStopped;
    rig.angler(Angler::Main).rodInHand = 2;
    RodBox(rig.g(), Angler::Main);
    EXPECT_EQ(rig.angler(Angler::Main).secondsUsed, c.seconds);
  }
}

TEST(RodBox, LeavesTheScreenAsItFoundIt) {
  FishingRig rig(Keys("Down Down Up Up Enter"));  // back to the same rod: no clock to redraw
  rig.mainOnKeyboard();
  rig.g().gfx.setFillStyle(kSolidFill, 2);
  rig.g().gfx.bar(0, 0, 400, 200);
  const Page before = rig.platform->fb.visible();
  RodBox(rig.g(), Angler::Main);
  EXPECT_EQ(rig.changedSince(before), 0);
}

// Rod k's row is y 19 + 10k .. 28 + 10k for the pointer, x 10..300.
TEST(RodBox, TheMouseTakesOnlyTheEightRods) {
  struct Case {
    const char* clicks;
    int rod;
  };
  const Case cases[] = {
      {"click 150 74\n", 5},
      {"click 10 29\n", 1},                 // the top left corner of rod 1
      {"click 300 108\n", 8},               // the bottom right corner of rod 8
      {"click 150 112\n", 2},               // "no rod" cannot be clicked
      {"click 301 74\n", 2},                // beside the rows
      {"click 150 74 right\n", 2},          // the right button only ends the box
      {"click 150 74\nclick 150 39\n", 2},  // the last click counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    FishingRig rig(std::string(c.clicks) + "click 200 200 right\n");
    rig.angler(Angler::Main).rodInHand = 2;
    RodBox(rig.g(), Angler::Main);
    EXPECT_EQ(rig.angler(Angler::Main).rodInHand, c.rod);
  }
}

// The crosshair is the stick's reading times (3.0, 1.6) less (10, 10).
TEST(RodBox, AJoystickPressOutsideTheRodsClosesTheBox) {
  FishingRig rig(
      "joy 37 39\njoypress 1\n"    // (101, 52): rod 3
      "joy 150 150\njoypress 1\n"  // (440, 230): outside, the box closes
      "joy 37 27\njoypress 1\n");  // never read
  rig.partnerOnJoystick();
  RodBox(rig.g(), Angler::Partner);
  EXPECT_EQ(rig.angler(Angler::Partner).rodInHand, 3);
  EXPECT_EQ(rig.angler(Angler::Partner).secondsUsed, 15);
}

TEST(RodBox, TheRodBringsItsOwnRig) {
  FishingRig rig(Keys("Down Enter Down Down Enter"));
  rig.mainOnKeyboard();
  rig.partnerOnJoystick();
  rig.state().setup.noPartner = false;
  rig.rig(Angler::Main, 3, 5, 16, 7);
  rig.angler(Angler::Main).rodInHand = 2;
  RodBox(rig.g(), Angler::Main);  // rod 3: rigged
  const AnglerState& main = rig.angler(Angler::Main);
  EXPECT_EQ(main.drawer, 5);
  EXPECT_EQ(main.baitNumber, 16);
  EXPECT_EQ(main.baitName, "Soft Craw");
  EXPECT_EQ(main.colourNumber, 7);
  EXPECT_EQ(main.colourName, "Blue Firetail");  // drawer 5's seventh colour

  // The partner's rod 3 is his own and was never rigged.
  AnglerState& partner = rig.angler(Angler::Partner);
  partner.rodInHand = 1;
  RodBox(rig.g(), Angler::Partner);
  EXPECT_EQ(partner.rodInHand, 3);
  EXPECT_EQ(partner.drawer, 0);
  EXPECT_EQ(partner.baitName, "No Bait");
  EXPECT_EQ(partner.colourName, "None");
  EXPECT_EQ(partner.rodLine, "Two Hand Cast, 12 lb line, No Bait");
}

}  // namespace
}  // namespace tw::testing
