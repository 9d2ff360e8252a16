// Part of Tarnwick, under the MIT licence (see LICENSE).
// The tackle tables: rods, the bait catalogue, colours, snag classes and
// costs, and the rig kept consistent with the rod in hand.
#include "fishing/tackle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fishing_rig.h"

namespace tw::testing {
namespace {

// Rods are numbered from 1, so the table is read at rod - 1. It holds eight reaches, and
// kRodsPerAngler must not exceed that or the loop reads past its end.
TEST(Rods, ReachByRodNumber) {
  const int reach[] = {65, 65, 70, 75, 75, 50, 83, 80};
  for (int rod = 1; rod <= kRodsPerAngler; ++rod) {
    EXPECT_EQ(CastReach(rod), reach[rod - 1]) << rod;
    // The trailing comma and space matter because RodRowText puts the bait's name straight after
    // the rod's, as in "Spin Rod, 6 lb line, No Bait".
    EXPECT_TRUE(RodName(rod).ends_with(", ")) << rod;
  }
  EXPECT_EQ(RodName(3), "Two Hand Cast, 12 lb line, ");
  EXPECT_EQ(RodName(7), "Spin Rod, 6 lb line, ");
}

// The first and last colours are numbers in the colour list that all drawers share, not positions
// in the drawer. DrawerColour turns a position counted from 1 into such a number: position 18 of
// drawer 6 gives 50, which ColourName spells "Copper".
TEST(BaitCatalogue, DrawersHoldTheirBaitsColoursAndCosts) {
  struct Case {
    int drawer, baits, colours, firstColour, lastColour, cost;
    const char* title;
  };
  const Case cases[] = {
      {1, 27, 24, 1, 51, 4, "Crankbaits and Stickbaits"},
      {2, 17, 21, 0, 49, 2, "Spinnerbaits and Jigs"},
      {3, 27, 22, 0, 51, 3, "Surface baits"},
      {4, 16, 20, 0, 50, 3, "Sub-Surface (Spoons etc.)"},
      {5, 20, 25, 0, 46, 1, "Plastic Worms, Gitzits etc."},
      {6, 8, 18, 0, 50, 4, "Miscellaneous baits"},
  };
  int total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawer);
    EXPECT_EQ(BaitCount(c.drawer), c.baits);
    EXPECT_EQ(DrawerColourCount(c.drawer), c.colours);
    EXPECT_EQ(DrawerColour(c.drawer, 1), c.firstColour);
    EXPECT_EQ(DrawerColour(c.drawer, c.colours), c.lastColour);
    EXPECT_EQ(BaitCost(c.drawer), c.cost);
    EXPECT_EQ(DrawerTitle(c.drawer), c.title);
    total += BaitCount(c.drawer);
  }
  // 27 + 17 + 27 + 16 + 20 + 8, so a bait added to or dropped from a drawer must change this sum
  // too.
  EXPECT_EQ(total, 115);
  // One below the first bait and one past drawer 6's eighth: both give an empty name.
  EXPECT_EQ(BaitName(1, 0), "");
  EXPECT_EQ(BaitName(6, 9), "");
}

TEST(BaitCatalogue, GenericNamesStandInTheirPlaces) {
  struct Case {
    int drawer, bait;
    const char* name;
  };
  const Case cases[] = {
      {2, 1, "Spin Bait Sgl Sil Blade"},
      {2, 6, "Spin Bait Dbl Gold Blade"},
      {2, 8, "Spin Bait Dbl Will Leaf"},
      {2, 10, "Spinner Jig"},
      {2, 11, "Jig & Craw Worm"},
      {2, 13, "Jig & Eel"},
      {2, 14, "Jig & Hog Hair Frog"},
      {3, 14, "Double Buzzer"},
      {3, 15, "Weedless Spoon w/Pork"},
      {5, 15, "Grub"},
      {5, 20, "Plastic Crawfish"},
      {6, 5, "Grass Frog"},
      {6, 8, "Jerk Worm"},
  };
  for (const Case& c : cases) EXPECT_EQ(BaitName(c.drawer, c.bait), c.name);
}

// The bait list's rows end at x 155 and the rod box keeps 25 characters of
// a bait's name: 24 characters fit both.
TEST(BaitCatalogue, EveryNameFitsTheBaitListAndIsUnique) {
  // One set serves all drawers, so a name may not recur even in a different drawer.
  std::set<std::string> seen;
  for (int d = 1; d <= kDrawerCount; ++d)
    for (int b = 1; b <= BaitCount(d); ++b) {
      const std::string name(BaitName(d, b));
      EXPECT_FALSE(name.empty()) << d << "/" << b;
      // Text starts at x 11 and takes 6 pixels a character: 24 characters end at 11 + 144 - 1 =
      // 154, while 25 would end at 160.
      EXPECT_LE(11 + 6 * int(name.size()) - 1, 155) << name;
      EXPECT_TRUE(seen.insert(name).second) << name;
    }
}

TEST(Colours, NamesAndDrawerLists) {
  EXPECT_EQ(ColourName(0), "Black");
  EXPECT_EQ(ColourName(35), "Tequila Sunrise");
  EXPECT_EQ(ColourName(51), "Tiger");
  // "Tequila Sunrise" is exactly 15 characters, so the limit has no slack.
  for (int c = 0; c < kColourNameCount; ++c) EXPECT_LE(ColourName(c).size(), 15u) << c;
  const ColourList list = BuildColourList(6);
  EXPECT_EQ(list.count, 18);
  EXPECT_EQ(list.names[1], "Black");
  EXPECT_EQ(list.names[4], "Blue");
  EXPECT_EQ(list.names[18], "Copper");
  // Names sit at 1 to count and the rest up to kColourListSize stay empty. That last index is read
  // as well, so the array needs kColourListSize + 1 entries.
  for (int k = 19; k <= kColourListSize; ++k) EXPECT_TRUE(list.names[k].empty()) << k;
}

// Where the two anglers differ in these rows, the partner's class is the higher. That matters in
// play: by the snag tests, weeds never catch a class 0 bait but catch class 2 in 10 draws of 100.
TEST(SnagClass, BothAnglersTables) {
  struct Case {
    int drawer, bait, main, partner;
  };
  const Case cases[] = {
      {1, 1, 4, 4},
      {1, 13, 3, 3},
      {1, 14, 3, 3},
      {1, 21, 3, 3},
      {1, 27, 4, 4},
      {2, 1, 1, 1},
      {2, 8, 1, 1},
      {2, 9, 0, 0},
      {2, 10, 0, 1},
      {2, 11, 0, 2},
      {2, 14, 0, 2},
      {2, 15, 1, 2},
      {2, 17, 2, 2},
      {3, 8, 3, 3},
      {3, 9, 4, 4},
      {3, 11, 0, 0},
      {3, 14, 2, 2},
      {3, 22, 1, 1},
      {3, 24, 0, 0},
      {3, 27, 4, 4},
      {4, 1, 3, 3},
      {4, 16, 3, 3},
      {5, 13, 0, 0},
      {5, 14, 2, 2},
      {5, 16, 0, 0},
      {5, 17, 1, 1},
      {5, 19, 2, 2},
      {5, 20, 1, 1},
      {6, 1, 1, 1},
      {6, 3, 3, 3},
      {6, 5, 0, 0},
      {6, 6, 0, 2},
      {6, 8, 0, 2},
      // Anything not in the tables is class 2.
      {1, 0, 2, 2},
      {6, 9, 2, 2},
      {0, 1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawer) + "/" + std::to_string(c.bait));
    EXPECT_EQ(SnagClassOf(Angler::Main, c.drawer, c.bait), c.main);
    EXPECT_EQ(SnagClassOf(Angler::Partner, c.drawer, c.bait), c.partner);
  }
}

// The three steps share one angler and build on each other: the second expects the bait name the
// first one left behind.
TEST(RefreshRig, FollowsTheDrawerBaitAndColourInUse) {
  FishingRig rig;
  AnglerState& a = rig.angler(Angler::Main);
  a.rodInHand = 4;
  a.drawer = 3;
  a.baitNumber = 24;
  a.colourNumber = 2;
  RefreshRig(rig.g(), Angler::Main);
  EXPECT_EQ(a.baitName, BaitName(3, 24));
  // Rod 4's text is at index 3, since rods count from 1 and the array from 0.
  EXPECT_EQ(a.rodBaitText[3], BaitName(3, 24));
  EXPECT_EQ(a.colourName, "Black/Yellow");  // the drawer's second colour

  // A bait number outside the drawer keeps the name there was.
  a.drawer = 6;
  // Drawer 6 has only 8 baits, so 12 is out of range. The colour is looked up separately and still
  // changes, to the drawer's fourth.
  a.baitNumber = 12;
  a.colourNumber = 4;
  RefreshRig(rig.g(), Angler::Main);
  EXPECT_EQ(a.baitName, BaitName(3, 24));
  EXPECT_EQ(a.colourName, "Blue");

  // A rod never rigged carries nothing.
  a.drawer = 0;
  // Drawer 0 overrides the bait 12 and colour 4 still set from the step before, and the bait
  // number itself is reset to 0.
  RefreshRig(rig.g(), Angler::Main);
  EXPECT_EQ(a.baitName, "No Bait");
  EXPECT_EQ(a.colourName, "None");
  EXPECT_EQ(a.baitNumber, 0);
}

TEST(RodRowText, NameAndBaitCutTo49Characters) {
  FishingRig rig;
  AnglerState& a = rig.angler(Angler::Main);
  a.rodBaitText[0] = "Spin Bait Dbl Gold Blade";
  // The rod's part is 28 characters and the bait's 24, 52 in all, so the last three, "ade", are
  // cut.
  EXPECT_EQ(RodRowText(a, 1), "Pist Grip Cast, 10 lb line, Spin Bait Dbl Gold Bl");
  EXPECT_EQ(RodRowText(a, 7), "Spin Rod, 6 lb line, No Bait");
  EXPECT_EQ(RodRowText(a, kNoRod), "No Rod Selected");
}

}  // namespace
}  // namespace tw::testing
