// Part of Tarnwick, under the MIT licence (see LICENSE).
// The tackle box: drawer, bait and colour rigged on the rod in hand, what
// ESC does in each panel, what a visit costs, and every row of every drawer.
#include "fishing/tackle_box.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fishing_rig.h"
#include "tournament/clock.h"

namespace tw::testing {
namespace {

std::string Keys(const std::string& names) {
  std::istringstream in(names);
  std::string name, script;
  while (in >> name) script += "key " + name + "\n";
  return script;
}

std::string Repeat(const std::string& name, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += name + " ";
  return keys;
}

// The main player on the keyboard, rod 4 in hand rigged with drawer 3's
// bait 5 in its colour 6.
struct RiggedRod : FishingRig {
  explicit RiggedRod(const std::string& keys) : FishingRig(Keys(keys)) {
    mainOnKeyboard();
    rig(Angler::Main, 4, 3, 5, 6);
  }
  const AnglerState& main() { return angler(Angler::Main); }
};

TEST(TackleBox, EscInEachPanel) {
  struct Case {
    const char* keys;
    int drawer, bait, colour;  // in use afterwards
    RodRigState rodRig;        // rod 4's rig afterwards
    int seconds;
  };
  const RodRigState kept{3, 5, 6};
  const Case cases[] = {
      // The drawer menu: only the drawer follows the highlight.
      {"Down Esc", 2, 5, 6, kept, 0},
      // The bait list: drawer and bait follow it, the colour stays; the rod
      // is not rigged and nothing is charged.
      {"Down Enter Down Down Esc", 2, 3, 6, kept, 0},
      // The colour picker: ESC keeps the choice like ENTER.
      {"Down Enter Down Down Enter Down Esc", 2, 3, 2, {2, 3, 2}, 60},
      {"Down Enter Down Down Enter Down Enter", 2, 3, 2, {2, 3, 2}, 60},
      // The same bait and colour again still cost the visit.
      {"Down Down Enter Enter Enter", 3, 1, 1, {3, 1, 1}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    RiggedRod rig(c.keys);
    const std::string colourBefore = rig.main().colourName.str();
    TackleBox(rig.g(), Angler::Main);
    const AnglerState& a = rig.main();
    EXPECT_EQ(a.drawer, c.drawer);
    EXPECT_EQ(a.baitNumber, c.bait);
    EXPECT_EQ(a.colourNumber, c.colour);
    EXPECT_EQ(a.rods[3].drawer, c.rodRig.drawer);
    EXPECT_EQ(a.rods[3].baitNumber, c.rodRig.baitNumber);
    EXPECT_EQ(a.rods[3].colourNumber, c.rodRig.colourNumber);
    EXPECT_EQ(a.secondsUsed, c.seconds);
    if (c.drawer == 2 && c.bait == 3) {
      EXPECT_EQ(a.baitName, "Spin Bait Sgl Cop Blade");
    }
    if (c.seconds == 0) {
      EXPECT_EQ(a.colourName, colourBefore);  // the colour in use was not touched
    } else {
      EXPECT_EQ(a.rodBaitText[3], a.baitName);
    }
  }
}

TEST(TackleBox, RiggingShowsInTheRodBox) {
  RiggedRod rig("Down Enter Up Enter Enter Enter");
  TackleBox(rig.g(), Angler::Main);
  EXPECT_EQ(rig.main().baitName, "Little Dace");  // Up from the first bait: the last
  EXPECT_EQ(RodRowText(rig.main(), 4), "Pitchin Stick, 14 lb line, Little Dace");
  EXPECT_EQ(rig.state().screen.lastKey, 0);
}

TEST(TackleBox, WithoutARodOnlyAMessage) {
  struct Case {
    const char* key;
    bool clockStopped;
    int seconds;
  };
  const Case cases[] = {{"x", false, 60}, {"Esc", false, 0}, {"x", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FishingRig rig(Keys(c.key));
    rig.mainOnKeyboard();
    rig.state().tournament.clockStopped = c.clockStopped;
    TackleBox(rig.g(), Angler::Main);
    EXPECT_EQ(rig.angler(Angler::Main).secondsUsed, c.seconds);
    EXPECT_EQ(rig.angler(Angler::Main).drawer, 1);
  }
}

// Opened by a click on "Tackle Box", the message waits past the release of
// that click for a press of its own.
TEST(TackleBox, WithoutARodTheOpeningClickDoesNotCloseTheMessage) {
  FishingRig rig("hold left\nrelease left\n");
  rig.platform->mouseRead();  // the main loop's reading of the press
  rig.state().screen.mouse.buttonsNow = rig.state().screen.mouse.buttonsBefore = 1;
  EXPECT_THROW(TackleBox(rig.g(), Angler::Main), RunFinished);  // still waiting
  EXPECT_GT(rig.count(50, 35, 250, 39, 1), 100);                // "You need to select a rod first!"
}

// Rows of a list: row k's text sits in y 14 + 6k .. 18 + 6k.
int InkInRow(const FishingRig& rig, int x1, int x2, int k, int colour) {
  return rig.count(x1, 14 + 6 * k, x2, 18 + 6 * k, colour);
}

// Each drawer's list, seen while it waits: the first row highlighted (white
// on magenta), every other bait written in blue, nothing below the last.
// Up from the first row reaches the last one.
TEST(TackleBox, EveryDrawerListsAllItsBaitsAndColours) {
  struct Drawer {
    int baits, colours;
    const char* lastColour;
  };
  const Drawer drawers[] = {{27, 24, "Tiger"},  {17, 21, "Gold"}, {27, 22, "Tiger"},
                            {16, 20, "Copper"}, {20, 25, "Shad"}, {8, 18, "Copper"}};
  ASSERT_EQ(int(std::size(drawers)), kDrawerCount);
  for (int d = 1; d <= kDrawerCount; ++d) {
    SCOPED_TRACE(d);
    const Drawer& e = drawers[d - 1];
    const std::string toDrawer = Repeat("Down", d - 1) + "Enter ";
    {
      RiggedRod rig(toDrawer);
      EXPECT_THROW(TackleBox(rig.g(), Angler::Main), RunFinished);
      EXPECT_GT(InkInRow(rig, 11, 155, 1, 15), 10);
      for (int k = 2; k <= e.baits; ++k) EXPECT_GT(InkInRow(rig, 11, 155, k, 1), 10) << k;
      EXPECT_EQ(InkInRow(rig, 11, 155, e.baits + 1, 1), 0);
    }
    {
      RiggedRod rig(toDrawer + "Enter");
      EXPECT_THROW(TackleBox(rig.g(), Angler::Main), RunFinished);
      EXPECT_GT(InkInRow(rig, 180, 300, 1, 15), 10);
      const int colours = e.colours;
      for (int k = 2; k <= colours; ++k) EXPECT_GT(InkInRow(rig, 180, 300, k, 1), 10) << k;
      EXPECT_EQ(InkInRow(rig, 180, 300, colours + 1, 1), 0);
    }
    {
      RiggedRod rig(toDrawer + "Up Enter Up Enter");
      TackleBox(rig.g(), Angler::Main);
      EXPECT_EQ(rig.main().baitNumber, e.baits);
      EXPECT_EQ(rig.main().colourNumber, e.colours);
      EXPECT_EQ(rig.main().colourName, e.lastColour);
    }
  }
}

TEST(TackleBox, AMouseClickBelowTheLastColourSelectsNothing) {
  struct Case {
    int y;
    int colour;
  };
  // Drawer 6 has 18 colours; row n is y 12 + 6n .. 17 + 6n.
  const Case cases[] = {{122, 18}, {125, 18}, {126, 1}, {140, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    FishingRig rig(Keys(Repeat("Down", 5) + "Enter Enter") + "click 250 " + std::to_string(c.y) +
                   "\nclick 250 100 right\n");
    rig.rig(Angler::Main, 1);
    TackleBox(rig.g(), Angler::Main);
    EXPECT_EQ(rig.angler(Angler::Main).colourNumber, c.colour);
  }
}

TEST(TackleBox, AJoystickPressOutsideEveryRowEndsEachPanel) {
  FishingRig rig("joy 200 200\njoypress 1\njoypress 1\njoypress 1\n");  // (590, 310)
  rig.partnerOnJoystick();
  rig.rig(Angler::Partner, 2, 4, 9, 9);
  TackleBox(rig.g(), Angler::Partner);
  const AnglerState& a = rig.angler(Angler::Partner);
  EXPECT_EQ(a.rods[1].drawer, 1);
  EXPECT_EQ(a.rods[1].baitNumber, 1);
  EXPECT_EQ(a.rods[1].colourNumber, 1);
  EXPECT_EQ(a.secondsUsed, 60);
}

TEST(TackleBox, LeavesTheScreenAsItFoundIt) {
  RiggedRod rig("Down Enter Down Enter Down Enter");
  rig.g().gfx.setFillStyle(kSolidFill, 2);
  rig.g().gfx.bar(0, 0, 400, 250);
  rig.state().tournament.clockStopped = true;
  DrawClock(rig.g(), Angler::Main);  // the visit redraws it, unchanged
  const Page before = rig.platform->fb.visible();
  TackleBox(rig.g(), Angler::Main);
  EXPECT_EQ(rig.changedSince(before), 0);
}

}  // namespace
}  // namespace tw::testing
