// Part of Tarnwick, under the MIT licence (see LICENSE).
// The anglers' equipment: eight rods each with their reach, the bait
// catalogue of six drawers, the colours each drawer's baits come in, the snag
// class and replacement cost of every bait, and the operations that keep an
// angler's tackle state consistent with the rod in hand.
#pragma once

#include <array>
#include <string_view>

#include "core/game.h"

namespace tw {

constexpr int kDrawerCount = 6;
constexpr int kColourNameCount = 52;
constexpr int kColourListSize = 27;
constexpr int kMaxSnagClass = 4;

// Rod number 1..8. Every name ends with ", " so that a bait name follows it.
std::string_view RodName(int rod);
// Pixels the rod throws at the intermediate level without a life jacket.
int CastReach(int rod);

// The drawer's title in the drawer menu, and its heading over the bait list.
std::string_view DrawerTitle(int drawer);
std::string_view DrawerHeading(int drawer);
int BaitCount(int drawer);
// Bait 1..BaitCount(drawer) of the drawer.
std::string_view BaitName(int drawer, int bait);

// Colour number 0..51.
std::string_view ColourName(int colour);
// The drawer's colours: position 1..DrawerColourCount(drawer) gives a
// colour number. An angler's colour number is such a position.
int DrawerColourCount(int drawer);
int DrawerColour(int drawer, int position);

// How easily a bait hangs up, 0 (never lost on the bottom) to 4; the two
// anglers' tables differ in drawers 2 and 6. Anything not in the tables,
// bait 0 included, is class 2.
int SnagClassOf(Angler who, int drawer, int bait);
// Dollars to replace a bait of the drawer.
int BaitCost(int drawer);

// The names of a drawer's colours in list order; entries past the count are
// empty. Rebuilt wherever it is needed.
struct ColourList {
  std::array<Text<15>, kColourListSize + 1> names{};  // 1-based
  int count = 0;
};
ColourList BuildColourList(int drawer);

// The angler's snag class from the drawer and bait in use.
void SetSnagClass(Game& g, Angler who);
// Bait name, colour name and the rod's bait text brought in line with the
// drawer, bait number and colour number in use.
void RefreshRig(Game& g, Angler who);

// The row text of a rod in the rod box: its name and its bait, cut to fit.
std::string RodRowText(const AnglerState& a, int rod);

}  // namespace tw
