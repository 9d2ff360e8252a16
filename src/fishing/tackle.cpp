// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "fishing/tackle.h"

#include <string>
#include <vector>

namespace tw {

namespace {

// Keeps the fixed catalogue of rods, bait drawers, colour names and snag classes, and answers
// lookups on it by number. Rods, drawers, baits and list positions count from 1 and are shifted to
// array indexes here; colour numbers count from 0. A number out of range gives a neutral answer
// (empty text, 0, -1 or the unlisted snag class) instead of reading past a table. RefreshRig and
// SetSnagClass carry the catalogue's answers into an angler's state. They are separate steps:
// RefreshRig leaves the snag class alone, so a change of drawer or bait needs both.
struct Rod {
  const char* name;
  int reach;  // pixels
};

// Rod n sits at index n - 1. Names repeat, so a rod is told apart by its number and not by its
// name.
constexpr std::array<Rod, kRodsPerAngler> kRods = {{
    {"Pist Grip Cast, 10 lb line, ", 65},
    {"Pist Grip Cast, 10 lb line, ", 65},
    {"Two Hand Cast, 12 lb line, ", 70},
    {"Pitchin Stick, 14 lb line, ", 75},
    {"Pitchin Stick, 14 lb line, ", 75},
    {"Flippin Stick, 20 lb line, ", 50},
    {"Spin Rod, 6 lb line, ", 83},
    {"Spin Rod, 8 lb line, ", 80},
}};

struct Drawer {
  const char* title;
  const char* heading;
  // Bait n is at index n - 1, and the same index picks its digit in the snag tables, so inserting
  // or moving a bait means changing both snag strings too.
  std::vector<const char*> baits;
  // An angler's colour number is a place in this list, not a value from it. In the first drawer
  // position 4 holds 5, which is "Black/Blue".
  std::vector<int> colours;  // colour numbers in list order
  int cost;                  // dollars
};

// Bait names are kept to 24 characters so that each fits its row of the
// bait list and survives the rod box's cut to 25.
const std::array<Drawer, kDrawerCount>& Drawers() {
  // Built once, on the first call, and kept for the rest of the run, so references and text views
  // taken from it stay valid.
  static const std::array<Drawer, kDrawerCount> drawers = {{
      {"Crankbaits and Stickbaits",
       "Drawer #1: Crankbaits",
       {"Reedbank Minnow",      "Tarn Shad Crank",      "Mudbank Deep Diver", "Jointed Reed Minnow",
        "Rattling Flatside",    "Cedar Pond Crank",     "Roundbelly Crank",   "Long Lip Diver",
        "Sunfish Crank",        "Skimwater Runner",     "Rattling Shiner",    "Jointed Perch",
        "Twitchwick Stick",     "Slim Jerk Stick",      "Deep Bank Thumper",  "Chub Wobbler",
        "Knocker Crank",        "Crawdad Crank",        "Pinewood Bug",       "Bluegill Bumper",
        "Stillwater Stick",     "Square Bill Crank",    "Clatter Crank",      "Ditch Digger Deep",
        "Jointed Shad Swimmer", "Silver Sliver Minnow", "Midge Crank"},
       {1, 2, 3, 5, 6, 11, 12, 14, 17, 22, 23, 24, 28, 33, 34, 37, 42, 43, 44, 46, 47, 48, 49, 51},
       4},
      {"Spinnerbaits and Jigs",
       "Drawer #2: Spinnerbaits",
       {"Spin Bait Sgl Sil Blade", "Spin Bait Dbl Sil Blade", "Spin Bait Sgl Cop Blade",
        "Spin Bait Dbl Cop Blade", "Spin Bait Sgl Gold Blade", "Spin Bait Dbl Gold Blade",
        "Spin Bait Sgl Will Leaf", "Spin Bait Dbl Will Leaf", "Bramble Jig & Pork Frog",
        "Spinner Jig", "Jig & Craw Worm", "Jig & Cricket Trailer", "Jig & Eel",
        "Jig & Hog Hair Frog", "Rockhopper Jig", "Wee Whirl Spinner", "Little Dace"},
       {0, 1, 2, 3, 5, 8, 11, 13, 14, 15, 16, 17, 20, 21, 22, 28, 31, 33, 39, 45, 49},
       2},
      {"Surface baits",
       "Drawer #3: Surface baits",
       {"Cup Face Popper",      "Chirping Popper",  "Spit Cup Popper",
        "Single Blade Buzzer",  "Clacker Buzzbait", "Squeaker Buzz",
        "Prop Tail Plug",       "Surface Spinner",  "Gurgle Plug",
        "Twin Prop Plug",       "Lily Pad Skimmer", "Weedless Skitter",
        "Duckweed Slider",      "Double Buzzer",    "Weedless Spoon w/Pork",
        "Whirligig Buzzer",     "Walnut Walker",    "Oak Splasher",
        "Birch Stick Plug",     "Maple Wobbler",    "Pine Knot Paddler",
        "Rubber Water Snake",   "Night Gurgler",    "Kick Leg Frog",
        "Hollow Weedless Frog", "Slop Skipper",     "Meadow Mouse"},
       {0, 1, 2, 3, 11, 12, 13, 14, 16, 17, 23, 24, 28, 33, 34, 37, 42, 43, 44, 46, 47, 51},
       3},
      {"Sub-Surface (Spoons etc.)",
       "Drawer #4: Sub-Surface",
       {"Silver Flutter Spoon", "Gold Wobble Spoon", "Jigging Slab Spoon", "Hammered Spoon",
        "Teardrop Spoon", "Vibrating Blade", "Tail Spinner", "Sinking Minnow", "Lipless Sinker",
        "Dart Head Minnow", "Willow Spoon", "Weighted Bucktail", "Split Tail Spoon",
        "Cupped Flutter Spoon", "Ice Jig Spoon", "Sunken Shiner"},
       {0, 1, 2, 3, 11, 13, 14, 15, 21, 23, 25, 28, 30, 33, 34, 39, 42, 44, 49, 50},
       3},
      {"Plastic Worms, Gitzits etc.",
       "Drawer #5: Plastic Worms",
       {"Ribbon Tail Worm",   "Curl Tail Worm",     "Paddle Tail Worm",
        "Straight Tail Worm", "Finesse Worm",       "Floating Worm",
        "Twin Tail Worm",     "Sickle Tail Worm",   "Ringed Worm",
        "Fat Ribbon Worm",    "Marsh Creeper Worm", "Soft Lizard",
        "Hollow Tube Squid",  "Split Tail Trailer", "Grub",
        "Soft Craw",          "Plastic Leech",      "Soft Newt",
        "Ripple Tail Grub",   "Plastic Crawfish"},
       {0,  2,  3,  4,  5,  8,  9,  10, 11, 14, 18, 19, 20,
        25, 26, 27, 32, 34, 35, 36, 38, 39, 40, 41, 46},
       1},
      {"Miscellaneous baits",
       "Drawer #6: Miscellaneous",
       {"Soft Stick Bait", "Bottom Craw", "Plastic Eel", "Marsh Rat", "Grass Frog",
        "Pork Rind Strip", "Feather Bug", "Jerk Worm"},
       {0, 1, 2, 8, 11, 13, 14, 15, 16, 21, 34, 39, 42, 44, 46, 48, 49, 50},
       4},
  }};
  return drawers;
}

// The index is the colour number that the drawers' lists store, so reordering the names would
// recolour the drawers. With fewer names than kColourNameCount the array would still compile, but
// end in null pointers that ColourName cannot turn into text.
constexpr std::array<const char*, kColourNameCount> kColourNames = {
    "Black",
    "Black/Yellow",
    "Black/White",
    "Black/Chart",
    "Black Firetail",
    "Black/Blue",
    "Black/Gold",
    "Black/Silver",
    "Blue",
    "Blue Firetail",
    "Metallic Blue",
    "White",
    "Bone",
    "Yellow",
    "Chartreuse",
    "Chartreuse/Blu",
    "Chartreuse/Wht",
    "Chartreuse/Org",
    "Chart. Flake",
    "Chart./Pepper",
    "Green",
    "Lime Green",
    "Green/White",
    "Frog",
    "Baby Bass",
    "Red",
    "Red Shad",
    "Red Metallic",
    "Red/White",
    "Red/Brown",
    "Orange",
    "Brown",
    "Motor Oil",
    "Brown/Orange",
    "Crawdad",
    "Tequila Sunrise",
    "Moccasin",
    "Clear Metallic",
    "Salt & Pepper",
    "Purple",
    "Purple Firetail",
    "Purple/White",
    "Chrome",
    "Chrome/Blue",
    "Chrome/Black",
    "Silver",
    "Shad",
    "Tennessee Shad",
    "Smokey Joe",
    "Gold",
    "Copper",
    "Tiger",
};

// Snag class of each bait, one digit per bait in drawer order.
using SnagTable = std::array<const char*, kDrawerCount>;
// Each string must be as long as its drawer's bait list, because SnagClassOf checks the bait
// against the list and not against the string. The first drawer has 27 baits and 27 digits.
constexpr SnagTable kMainSnagClasses = {
    "444444444444334444443444444", "11111111000000122",
    "444444434300020044444140004", "3333333333333333",
    "00000000000002201121",        "10300000",
};
// The partner's spinnerbait jigs and two of his odd baits hang up more.
constexpr SnagTable kPartnerSnagClasses = {
    kMainSnagClasses[0], "11111111012222222", kMainSnagClasses[2],
    kMainSnagClasses[3], kMainSnagClasses[4], "10300222",
};
// This is also the answer when no drawer is in use, since drawer 0 has a bait count of 0.
constexpr int kUnlistedSnagClass = 2;

bool ValidDrawer(int drawer) { return drawer >= 1 && drawer <= kDrawerCount; }
// Does no check of its own: callers test the drawer first, directly or through a count that is 0
// for a bad drawer.
const Drawer& DrawerAt(int drawer) { return Drawers()[drawer - 1]; }

}  // namespace

std::string_view RodName(int rod) {
  return rod >= 1 && rod <= kRodsPerAngler ? kRods[rod - 1].name : "";
}

int CastReach(int rod) { return rod >= 1 && rod <= kRodsPerAngler ? kRods[rod - 1].reach : 0; }

std::string_view DrawerTitle(int drawer) {
  return ValidDrawer(drawer) ? DrawerAt(drawer).title : "";
}

std::string_view DrawerHeading(int drawer) {
  return ValidDrawer(drawer) ? DrawerAt(drawer).heading : "";
}

// The 0 for a bad drawer matters to BaitName and SnagClassOf: their range test 1..0 then refuses
// any bait, so they need no drawer test before calling DrawerAt.
int BaitCount(int drawer) {
  return ValidDrawer(drawer) ? static_cast<int>(DrawerAt(drawer).baits.size()) : 0;
}

std::string_view BaitName(int drawer, int bait) {
  if (bait < 1 || bait > BaitCount(drawer)) return "";
  return DrawerAt(drawer).baits[bait - 1];
}

// Colour 0 is a real colour here. The -1 that DrawerColour gives for a bad position falls outside
// the range and comes out as empty text.
std::string_view ColourName(int colour) {
  return colour >= 0 && colour < kColourNameCount ? kColourNames[colour] : "";
}

int DrawerColourCount(int drawer) {
  return ValidDrawer(drawer) ? static_cast<int>(DrawerAt(drawer).colours.size()) : 0;
}

int DrawerColour(int drawer, int position) {
  // The failure value is -1 because 0 would mean "Black".
  if (position < 1 || position > DrawerColourCount(drawer)) return -1;
  return DrawerAt(drawer).colours[position - 1];
}

int SnagClassOf(Angler who, int drawer, int bait) {
  if (bait < 1 || bait > BaitCount(drawer)) return kUnlistedSnagClass;
  const SnagTable& table = who == Angler::Main ? kMainSnagClasses : kPartnerSnagClasses;
  // Turns the digit character into its value. For drawer 2, bait 11, the main angler's string has
  // '0' and gives 0, while the partner's has '2' and gives 2.
  return table[drawer - 1][bait - 1] - '0';
}

int BaitCost(int drawer) { return ValidDrawer(drawer) ? DrawerAt(drawer).cost : 0; }

ColourList BuildColourList(int drawer) {
  ColourList list;
  list.count = DrawerColourCount(drawer);
  // The loop starts at 1 and leaves names[0] empty, so a position serves directly as the index. It
  // trusts the count to be at most kColourListSize; the longest list now, in drawer 5, has 25
  // entries.
  for (int k = 1; k <= list.count; ++k) list.names[k] = ColourName(DrawerColour(drawer, k));
  return list;
}

// Reads the drawer and bait number as they stand, so call it after both have been set.
void SetSnagClass(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  a.snagClass = SnagClassOf(who, a.drawer, a.baitNumber);
}

void RefreshRig(Game& g, Angler who) {
  AnglerState& a = g.angler(who);
  // With no drawer in use the rod's own bait text and the colour number stay as they were; only
  // the names and the bait number are reset.
  if (a.drawer == 0) {
    a.baitName = "No Bait";
    a.colourName = "None";
    a.baitNumber = 0;
    return;
  }
  // A bait number outside the drawer keeps the name there was.
  if (a.baitNumber >= 1 && a.baitNumber <= BaitCount(a.drawer))
    a.baitName = BaitName(a.drawer, a.baitNumber);
  // Comes after the bait name is settled, because that name is what gets copied. When the bait
  // number was out of range, the name kept from before goes onto the rod.
  if (a.rodInHand >= 1 && a.rodInHand <= kRodsPerAngler)
    a.rodBaitText[a.rodInHand - 1] = a.baitName.view();
  const ColourList colours = BuildColourList(a.drawer);
  // A position past the drawer's count but within the list size gives an empty name: drawer 6 has
  // 18 colours, so 20 clears it. Zero, or a number above 27, keeps the old name.
  if (a.colourNumber > 0 && a.colourNumber <= kColourListSize)
    a.colourName = colours.names[a.colourNumber].view();
}

std::string RodRowText(const AnglerState& a, int rod) {
  if (rod < 1 || rod > kRodsPerAngler) return "No Rod Selected";
  // Text<49> makes the cut. The name of rod 1 takes 28 characters, which leaves 21 for the bait.
  // The outer std::string copies the result before the temporary Text behind the view is gone.
  return std::string(Text<49>(std::string(RodName(rod)) + a.rodBaitText[rod - 1].str()).view());
}

}  // namespace tw
