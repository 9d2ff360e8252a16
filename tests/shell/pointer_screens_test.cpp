// Part of Tarnwick, under the MIT licence (see LICENSE).
// Screens opened by a click or a joystick press stay up after the press is
// let go, until the next click, press or key; what closes them behaves as
// before, and the click that closes a screen is no cast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/commands.h"
#include "shell/headless_game.h"

namespace tw::testing {
namespace {

constexpr int kBlack = 0, kGrey = 7;

struct Area {
  int x1, y1, x2, y2, colour;
};

struct PointerScreen {
  const char* name;
  const char* open;  // script lines that open the screen
  Area inside;       // a plain part of the screen, all of one colour
  bool joystick = false;
};

// The title, then the partner's box on the setup screen switched from the
// keyboard to the joystick, and both names left as they are.
const std::string kIntoFirstDayWithJoystick =
    "key Enter\njoy 100 100\nkey Right\nkey Right\nkey Up\nkey O\nkey Enter\nkey Enter\nkey "
    "Enter\n";

// The main player clicks the left panel's entries; the partner points the
// stick (3.0 and 1.6 pixels a unit, less 10) at his own panel's "Status"
// and at the left panel's "ABOUT".
const PointerScreen kScreens[] = {
    {"status by mouse", "click 50 170\n", {250, 169, 310, 176, kGrey}},
    {"weather by mouse", "click 50 110\n", {200, 60, 260, 90, kGrey}},
    {"contour map by mouse", "click 50 180\n", {10, 140, 30, 148, kBlack}},
    {"about by mouse", "click 50 200\n", {250, 240, 310, 250, kGrey}},
    {"status by joystick", "joy 197 50\nwait 100\njoypress 1\n", {250, 169, 310, 176, kGrey}, true},
    {"about by joystick", "joy 20 131\nwait 100\njoypress 1\n", {250, 240, 310, 250, kGrey}, true},
};

int Count(const HeadlessGame& run, const Area& a) {
  return run.countColour(a.x1, a.y1, a.x2, a.y2, a.colour);
}

int Size(const Area& a) { return (a.x2 - a.x1 + 1) * (a.y2 - a.y1 + 1); }

TEST(PointerScreens, StayUpAfterTheOpeningPressUntilTheNextInput) {
  for (const PointerScreen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const std::string open =
        (screen.joystick ? kIntoFirstDayWithJoystick : kIntoFirstDay) + screen.open + "wait 2000\n";
    auto shown = RunHeadless(open);
    EXPECT_TRUE(shown->finished);  // still waiting when the script ran out
    EXPECT_EQ(Count(*shown, screen.inside), Size(screen.inside));

    // A click on the water (or a key) closes it, and casts nothing.
    auto closed =
        RunHeadless(open + (screen.joystick ? "key Space\n" : "click 300 300\n") + "wait 500\n");
    EXPECT_LT(Count(*closed, screen.inside), Size(screen.inside) / 2);
    EXPECT_EQ(closed->game->state.angler(Angler::Main).castsMade, 0);
  }
}

// Puts a recorder in place of the pointer commands for the life of a test.
struct PointerCommands {
  PointerCommands() {
    previous = ReplacePointerCommandRunner(
        [this](Game&, const PointerCommand& c) { reached.emplace_back(c.name); });
  }
  ~PointerCommands() { ReplacePointerCommandRunner(previous); }
  std::vector<std::string> reached;
  PointerCommandRunner previous;
};

// A screen opened by its key is closed by a click on the water, and that
// click reaches no command; the next click is a command again.
TEST(PointerScreens, TheClickThatClosesAScreenOpenedByKeyIsNoCast) {
  struct Case {
    const char* what;
    const char* open;  // script lines that open the screen
  };
  const Case cases[] = {
      {"the contour map", "key M\nwait 300\n"},
      {"the about box", "key U\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointerCommands commands;
    auto run = RunHeadless(kIntoFirstDay + c.open + "click 300 200\nwait 500\n");
    ASSERT_TRUE(run->finished);
    EXPECT_EQ(commands.reached, std::vector<std::string>{});
    auto again = RunHeadless(kIntoFirstDay + c.open + "click 300 200\nclick 300 200\n");
    EXPECT_EQ(commands.reached, (std::vector<std::string>{"cast (main)"}));
  }
}

}  // namespace
}  // namespace tw::testing
