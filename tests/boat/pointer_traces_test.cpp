// Part of Tarnwick, under the MIT licence (see LICENSE).
// The pointers over the map (the mouse sprite, the joystick crosshair and
// the keyboard players' marks) each keep the picture beneath them and put it
// back when they move off. Whatever the boat, the view and the line do
// under them, the map must then look as it does when the whole game screen
// is drawn afresh, as the return from the boss screen draws it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lake/map_view.h"
#include "shell/first_day_keys.h"
#include "shell/headless_game.h"

namespace tw::testing {
namespace {

// Who plays with what, as the setup screen is left.
enum class Devices {
  MouseAndKeyboard,  // the start choices: the partner's mark over the map
  MouseAndJoystick,
  KeyboardAndJoystick,  // the main player's mark over the map
};

// kIntoFirstDay with the devices, and the professional level when asked
// (the only one where the wind takes the boat), clicked on the setup screen
// before its OK. The joystick is plugged in for the scripts that move it;
// the partner takes it before the main player takes the keyboard, which
// the partner holds until then.
std::string IntoFirstDay(Devices devices, bool professional) {
  std::string clicks;
  if (devices != Devices::MouseAndKeyboard) clicks += "click 520 100\n";
  if (devices == Devices::KeyboardAndJoystick) clicks += "click 520 65\n";
  if (professional) clicks += "click 520 225\n";
  const std::string title = "key Enter\n";
  return title + clicks + kIntoFirstDay.substr(title.size());
}

// The partner's rod 3 rigged from the keyboard, the partner's mark then
// moved from above the boat's centre (472, 72) to (440, 88), behind the
// boat, where the partner may cast onto open water.
const std::string kPartnerRiggedAndAimed =
    "key r\nkey Down\nkey Down\nkey Down\nkey Enter\n"
    "key b\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Enter\n"
    "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"
    "key Left\nkey Left\nkey Left\nkey Left\nkey Down\nkey Down\nkey Down\nkey Down\n";

// The main player's rod 3 rigged with the mouse, through the left panel's
// rod box and tackle box.
const std::string kMainRigged =
    "mouse 50 90\nclick 50 90\nclick 100 53\nclick 100 53 right\n"
    "click 50 100\nclick 60 77\nclick 60 77 right\nclick 50 32\nclick 50 32 right\n"
    "click 200 26\nclick 200 26 right\n";

std::string Repeated(const std::string& lines, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += lines;
  return all;
}

// Where a case leaves the boat and the view, the day and the casts both
// anglers made, so that it is seen to play what it says.
struct Played {
  int column, row;
  Heading heading;
  int viewColumn;
  int casts = 0;
  int day = 1;
};

struct Case {
  const char* what;
  Devices devices;
  std::string play;  // from the day's start, the boat's cell at x 464..479, y 64..79
  Played after;
  bool professional = false;
  uint64_t seed = 7;
};

// Where the played map and the redrawn one differ: how many pixels, and
// the first of them with both colours; empty when they agree.
std::string MapDifference(const HeadlessGame& played, const HeadlessGame& redrawn) {
  int differing = 0;
  std::string first;
  for (int y = kMapAreaTop; y <= kMapAreaBottom; ++y)
    for (int x = kMapAreaLeft; x <= kMapAreaRight; ++x) {
      if (played.pixel(x, y) == redrawn.pixel(x, y)) continue;
      if (differing++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                std::to_string(played.pixel(x, y)) + " instead of " +
                std::to_string(redrawn.pixel(x, y));
    }
  if (differing == 0) return "";
  return std::to_string(differing) + " map pixels differ, the first at " + first;
}

TEST(PointerTraces, NoPointerLeavesAnOldPictureOnTheMap) {
  const Played north{63, 2, Heading::North, 41}, turnedRight{63, 3, Heading::NorthEast, 41},
      turnedLeft{63, 3, Heading::NorthWest, 41}, scrolled{63, 3, Heading::North, 39},
      scrolledAtEdge{63, 3, Heading::East, 48}, cast{63, 3, Heading::North, 41, 1},
      drifted{62, 3, Heading::North, 41, 12}, nextDay{63, 3, Heading::North, 41, 0, 2};
  const Case cases[] = {
      {"the sprite over the boat as it moves north, then moved away", Devices::MouseAndKeyboard,
       "key T\nmouse 466 72\nkey W\nmouse 300 200\n", north},
      {"the sprite half over the boat's old and new cells", Devices::MouseAndKeyboard,
       "key T\nmouse 470 58\nkey W\nmouse 300 200\n", north},
      {"the sprite over the cell the boat moves into", Devices::MouseAndKeyboard,
       "key T\nmouse 466 50\nkey W\nmouse 300 200\n", north},
      {"the sprite over the boat as it turns", Devices::MouseAndKeyboard,
       "key T\nmouse 466 66\nkey Ctrl-Right\nmouse 300 200\n", turnedRight},
      {"the partner's mark over the boat as it turns", Devices::MouseAndKeyboard,
       "key T\nkey Down\nkey Down\nkey Ctrl-Left\nkey Up\nkey Up\n", turnedLeft},
      {"the sprite over the boat while the map scrolls", Devices::MouseAndKeyboard,
       "mouse 466 66\nkey 4\nkey 6\nmouse 300 200\n", scrolled},
      {"the sprite over the boat as a move at the view's edge scrolls", Devices::MouseAndKeyboard,
       "key T\nkey 6\nmouse 518 66\nkey D\nmouse 300 200\n", scrolledAtEdge},
      {"the sprite over the partner's line and the boat during a cast", Devices::MouseAndKeyboard,
       kPartnerRiggedAndAimed + "mouse 452 70\nkey Space\nwait 1500\nmouse 300 200\n", cast},
      {"the partner's mark over the line of the main player's click on the water",
       Devices::MouseAndKeyboard,
       kMainRigged + "key Left\nkey Left\nkey Down\nclick 440 50\nwait 1500\n", cast},
      {"the partner's mark over the boat's cell as the day ends", Devices::MouseAndKeyboard,
       "key T\nkey Ctrl-Right\nkey Down\nkey Down\nkey Alt-W\nkey Y\nkey Space\nkey Space\n",
       nextDay},
      {"the sprite over the boat as the wind takes it", Devices::MouseAndKeyboard,
       kPartnerRiggedAndAimed + "mouse 466 68\n" + Repeated("key Space\nwait 1500\n", 12) +
           "mouse 300 200\n",
       drifted, true, 1},
      {"the crosshair over the boat as it moves north", Devices::MouseAndJoystick,
       "joy 160 51\nkey T\nkey W\njoy 100 150\n", north},
      {"the crosshair over the sprite as the trolling motor goes down",
       Devices::MouseAndJoystick,
       "mouse 466 72\njoy 160 51\nkey T\nmouse 300 200\njoy 100 150\n",
       {63, 3, Heading::North, 41}},
      {"the crosshair half over the boat as it turns", Devices::MouseAndJoystick,
       "joy 160 47\nkey T\nkey Ctrl-Right\njoy 100 150\n", turnedRight},
      {"the main player's mark over the boat as it turns", Devices::KeyboardAndJoystick,
       "joy 100 150\nkey T\nkey Down\nkey Down\nkey Ctrl-Right\nkey Up\nkey Up\n", turnedRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = IntoFirstDay(c.devices, c.professional) + c.play;
    const auto played = RunHeadless(script, c.seed);
    const auto redrawn = RunHeadless(script + "key Alt-Z\nkey Space\n", c.seed);
    ASSERT_TRUE(played->finished && redrawn->finished);
    // The case plays what it says.
    const GameState& s = played->game->state;
    EXPECT_EQ(s.setup.mainUsesMouse, c.devices != Devices::KeyboardAndJoystick);
    EXPECT_EQ(s.setup.partnerUsesJoystick, c.devices != Devices::MouseAndKeyboard);
    EXPECT_EQ(s.boat.column, c.after.column);
    EXPECT_EQ(s.boat.row, c.after.row);
    EXPECT_EQ(s.boat.heading, c.after.heading);
    EXPECT_EQ(s.screen.viewColumn, c.after.viewColumn);
    EXPECT_EQ(s.angler(Angler::Main).castsMade + s.angler(Angler::Partner).castsMade,
              c.after.casts);
    EXPECT_EQ(s.tournament.dayNumber, c.after.day);

    EXPECT_EQ(MapDifference(*played, *redrawn), "");
  }
}

// Pointers lying over one another and over the boat: after the boat turns
// under them they look as they do when they are put there after the turn.
// The full redraw cannot serve here, as it draws the boat under pointers
// already drawn itself.
TEST(PointerTraces, PointersOverOneAnotherStayWholeAsTheBoatTurnsUnderThem) {
  struct Overlap {
    const char* what;
    Devices devices;
    std::string placing;
  };
  const Overlap cases[] = {
      // The crosshair reaches over the sprite's foot, below the boat's cell.
      {"the crosshair over the sprite, the sprite over the boat", Devices::MouseAndJoystick,
       "mouse 466 66\njoy 160 59\n"},
      {"the sprite over the partner's mark, both over the boat", Devices::MouseAndKeyboard,
       "key Down\nkey Down\nmouse 466 66\n"},
  };
  const std::string turn = "key Ctrl-Right\n";
  for (const Overlap& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string start = IntoFirstDay(c.devices, false) + "key T\n";
    const auto turnedUnder = RunHeadless(start + c.placing + turn);
    const auto placedAfter = RunHeadless(start + turn + c.placing);
    ASSERT_TRUE(turnedUnder->finished && placedAfter->finished);
    EXPECT_EQ(turnedUnder->game->state.boat.heading, Heading::NorthEast);
    EXPECT_EQ(MapDifference(*turnedUnder, *placedAfter), "");
  }
}

}  // namespace
}  // namespace tw::testing
