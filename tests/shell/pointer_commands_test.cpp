// Part of Tarnwick, under the MIT licence (see LICENSE).
// The main loop's pointer steps: mouse clicks and joystick presses, hit-tested
// against the command tables and dispatched in the order of a pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lake/map_view.h"
#include "shell/commands.h"
#include "shell/day.h"
#include "shell/entry.h"
#include "shell/headless_game.h"
#include "shell/main_loop.h"
#include "shell/quit.h"
#include "tournament/honor_rolls.h"
#include "ui/input.h"
#include "ui/pointers.h"

namespace tw::testing {
namespace {

struct Reached {
  std::string name;
  bool actorMain, actorPartner;
};

// Puts a recorder in place of the handlers for the life of the test.
struct CommandRecorder {
  CommandRecorder() {
    previous = ReplacePointerCommandRunner([this](Game& g, const PointerCommand& c) {
      reached.push_back(
          {std::string(c.name), g.state.screen.actorMain, g.state.screen.actorPartner});
    });
  }
  ~CommandRecorder() { ReplacePointerCommandRunner(previous); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Reached& r : reached) out.push_back(r.name);
    return out;
  }

  std::vector<Reached> reached;
  PointerCommandRunner previous;
};

struct LoopRig {
  LoopRig() {
    GameState& s = game.state;
    JoystickState& j = s.screen.joystick;
    // One raw unit is one pixel, so every pixel of the tables can be pointed at.
    j.scaleX = j.scaleY = 1.0;
    j.offsetX = j.offsetY = 0;
    platform.joystick.present = true;
  }

  void useDevices(bool mouse, bool joystick) {
    game.state.setup.mainUsesMouse = mouse;
    game.state.setup.mainUsesKeyboard = !mouse;
    game.state.setup.partnerUsesJoystick = joystick;
    game.state.setup.partnerUsesKeyboard = !joystick;
  }

  void mouse(int x, int y, int buttons) {
    platform.mouse.moveTo(x, y);
    platform.mouse.buttons = buttons;
  }

  void joystick(int x, int y, int buttons) {
    platform.joystick.rawX = x;
    platform.joystick.rawY = y;
    platform.joystick.buttons = buttons;
  }

  // A press at (x, y) and its release, each seen by one pass.
  void click(int x, int y) {
    mouse(x, y, 1);
    MainLoopPass(game);
    mouse(x, y, 0);
    MainLoopPass(game);
  }

  void press(int x, int y) {
    // From far away, so the crosshair follows into the dead zone's reach.
    game.state.screen.joystick.crosshair = {-100, -100};
    joystick(x, y, 1);
    MainLoopPass(game);
    joystick(x, y, 0);
    MainLoopPass(game);
  }

  HeadlessBackend backend{HeadlessOptions{}};
  Platform platform{backend};
  Game game{platform};
};

struct TableEntry {
  int x1, x2, y1, y2;
  const char* name;
};

// The tables as the game's panels lay them out.
const TableEntry kMouseEntries[] = {
    {10, 105, 15, 24, "life jacket (main)"},
    {10, 105, 25, 34, "anchor"},
    {10, 105, 35, 44, "start the outboard"},
    {16, 24, 45, 54, "outboard speed 1"},
    {32, 40, 45, 54, "outboard speed 2"},
    {48, 56, 45, 54, "outboard speed 3"},
    {64, 72, 45, 54, "outboard speed 4"},
    {80, 88, 45, 54, "outboard speed 5"},
    {10, 105, 55, 64, "trolling motor"},
    {10, 105, 65, 74, "paddle"},
    {10, 105, 75, 84, "fish formula (main)"},
    {10, 105, 85, 94, "rod box (main)"},
    {10, 105, 95, 104, "tackle box (main)"},
    {10, 105, 105, 114, "weather report"},
    {10, 105, 115, 124, "aerator"},
    {10, 105, 125, 134, "aerator (ON / OFF)"},
    {10, 105, 135, 144, "livewell (main)"},
    {10, 105, 145, 154, "depth finder on/off"},
    {10, 105, 155, 164, "sound on/off"},
    {10, 105, 165, 174, "status (main)"},
    {10, 105, 175, 184, "contour map"},
    {10, 105, 185, 194, "save game"},
    {10, 105, 195, 204, "about"},
    {10, 105, 205, 214, "quit"},
    {549, 577, 180, 200, "depth finder on"},
    {588, 616, 180, 200, "depth finder off"},
};

const TableEntry kJoystickEntries[] = {
    {530, 639, 15, 24, "life jacket (partner)"},
    {530, 639, 25, 34, "fish formula (partner)"},
    {530, 639, 35, 44, "rod box (partner)"},
    {530, 639, 45, 54, "tackle box (partner)"},
    {530, 639, 55, 64, "livewell (partner)"},
    {530, 639, 65, 74, "status (partner)"},
    {10, 105, 195, 204, "about"},
};

struct Probe {
  int x, y;
};

std::vector<Probe> Corners(const TableEntry& e) {
  return {{e.x1, e.y1}, {e.x2, e.y1}, {e.x1, e.y2}, {e.x2, e.y2}, {(e.x1 + e.x2) / 2, e.y1 + 3}};
}

// One pixel outside each side.
std::vector<Probe> JustOutside(const TableEntry& e) {
  return {{e.x1 - 1, e.y1}, {e.x2 + 1, e.y2}, {e.x1, e.y1 - 1}, {e.x2, e.y2 + 1}};
}

TEST(PointerCommands, EveryMouseRectangleReachesItsCommand) {
  ASSERT_EQ(std::size(kMouseEntries), size_t(kMouseCommandCount));
  LoopRig rig;
  rig.useDevices(true, false);
  CommandRecorder recorder;
  for (const TableEntry& e : kMouseEntries) {
    SCOPED_TRACE(e.name);
    for (Probe p : Corners(e)) {
      recorder.reached.clear();
      rig.click(p.x, p.y);
      ASSERT_EQ(recorder.reached.size(), 1u) << p.x << "," << p.y;
      EXPECT_EQ(recorder.reached[0].name, e.name) << p.x << "," << p.y;
      EXPECT_TRUE(recorder.reached[0].actorMain);
      EXPECT_FALSE(recorder.reached[0].actorPartner);
    }
    for (Probe p : JustOutside(e)) {
      recorder.reached.clear();
      rig.click(p.x, p.y);
      ASSERT_EQ(recorder.reached.size(), 1u);
      EXPECT_NE(recorder.reached[0].name, e.name) << p.x << "," << p.y;
    }
  }
}

TEST(PointerCommands, EveryJoystickRectangleReachesItsCommand) {
  ASSERT_EQ(std::size(kJoystickEntries), size_t(kJoystickCommandCount));
  LoopRig rig;
  rig.useDevices(false, true);
  CommandRecorder recorder;
  for (const TableEntry& e : kJoystickEntries) {
    SCOPED_TRACE(e.name);
    for (Probe p : Corners(e)) {
      recorder.reached.clear();
      rig.press(p.x, p.y);
      ASSERT_EQ(recorder.reached.size(), 1u) << p.x << "," << p.y;
      EXPECT_EQ(recorder.reached[0].name, e.name) << p.x << "," << p.y;
      EXPECT_TRUE(recorder.reached[0].actorPartner);
      EXPECT_FALSE(recorder.reached[0].actorMain);
    }
    for (Probe p : JustOutside(e)) {
      recorder.reached.clear();
      rig.press(p.x, p.y);
      ASSERT_EQ(recorder.reached.size(), 1u);
      EXPECT_NE(recorder.reached[0].name, e.name) << p.x << "," << p.y;
    }
  }
}

TEST(PointerCommands, AMissIsACastForTheDevicesAngler) {
  LoopRig rig;
  rig.useDevices(true, true);
  CommandRecorder recorder;
  rig.click(300, 200);
  rig.press(300, 200);
  rig.click(106, 15);  // between the left panel's buttons and the map
  rig.press(529, 20);
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"cast (main)", "cast (partner)",
                                                        "cast (main)", "cast (partner)"}));
}

TEST(PointerCommands, TheCrosshairIsHitTestedWhereItIsNotWhereItIsDrawn) {
  LoopRig rig;
  rig.useDevices(false, true);
  CommandRecorder recorder;
  rig.game.state.screen.joystick.crosshair = {-100, -100};
  rig.joystick(5, 200, 1);  // drawn at x = 14, over the ABOUT button
  MainLoopPass(rig.game);
  EXPECT_EQ(recorder.names(), std::vector<std::string>{"cast (partner)"});
  EXPECT_EQ(rig.platform.fb.visible()[200][14], 15);
  EXPECT_EQ(rig.game.angler(Angler::Partner).cursor.x, 5);
}

TEST(PointerCommands, TheJoysticksPressIsDispatchedBeforeTheMouseClick) {
  LoopRig rig;
  rig.useDevices(true, true);
  CommandRecorder recorder;
  rig.game.state.screen.joystick.crosshair = {-100, -100};
  rig.joystick(560, 20, 1);  // Life Jacket, right panel
  rig.mouse(50, 110, 1);     // Weather, left panel
  MainLoopPass(rig.game);
  ASSERT_EQ(recorder.reached.size(), 2u);
  EXPECT_EQ(recorder.reached[0].name, "life jacket (partner)");
  EXPECT_FALSE(recorder.reached[0].actorMain);
  EXPECT_TRUE(recorder.reached[0].actorPartner);
  // The mouse's command finds the partner's flag still set.
  EXPECT_EQ(recorder.reached[1].name, "weather report");
  EXPECT_TRUE(recorder.reached[1].actorMain);
  EXPECT_TRUE(recorder.reached[1].actorPartner);
}

TEST(PointerCommands, AMouseCastClearsThePartnersFlag) {
  LoopRig rig;
  GameState& s = rig.game.state;
  s.screen.actorMain = false;
  s.screen.actorPartner = true;  // left by the joystick's command of the pass
  MouseCommandAt(300, 200).run(rig.game);
  EXPECT_TRUE(s.screen.actorMain);
  EXPECT_FALSE(s.screen.actorPartner);
}

TEST(PointerCommands, OnlyTheLeftButtonAloneStartsACommand) {
  struct Case {
    std::vector<int> buttons;  // the mask at each pass
    int commands;
  };
  const Case cases[] = {
      {{2, 0}, 0},                           // right
      {{3, 0}, 0},                           // both
      {{2, 3, 0}, 0},                        // right, then both
      {{2, 0, 1, 0}, 1},                     // after the release a left click is a new press
      {{3, 0, 1, 0}, 1}, {{1, 1, 1, 0}, 1},  // held down, one command
      {{1, 0, 1, 0}, 2},
  };
  for (const Case& c : cases) {
    LoopRig rig;
    rig.useDevices(true, false);
    CommandRecorder recorder;
    bool pressSeen = false;
    for (int b : c.buttons) {
      rig.mouse(50, 110, b);
      MainLoopPass(rig.game);
      pressSeen = pressSeen || rig.game.state.screen.actorMain;
    }
    EXPECT_EQ(int(recorder.reached.size()), c.commands) << c.buttons.size();
    EXPECT_TRUE(pressSeen);  // every press acts for the main player
  }
}

TEST(PointerCommands, TheSpriteFollowsTheMouseAndChangesShapeAtTheMapEdge) {
  LoopRig rig;
  rig.useDevices(true, false);
  SetUpPointerDevices(rig.game);
  const MouseState& m = rig.game.state.screen.mouse;
  rig.mouse(50, 100, 0);
  MainLoopPass(rig.game);
  EXPECT_TRUE(m.spriteDrawn);
  EXPECT_EQ(m.shape, kHandShape);
  EXPECT_EQ(rig.platform.fb.visible()[100][50], 8);
  EXPECT_EQ(rig.game.angler(Angler::Main).cursor.x, 50);
  rig.mouse(115, 100, 0);
  MainLoopPass(rig.game);
  EXPECT_EQ(m.shape, kArrowShape);
  EXPECT_EQ(rig.platform.fb.visible()[100][50], 0);  // the old place is clean
}

TEST(DayStart, PointersAreOnTheBoatAndTheKeyboardMarkIsDrawn) {
  // OK on the setup screen, then both default names and the form's key.
  HeadlessOptions options;
  options.script = ParseScript("key O\nkey Enter\nkey Enter\nkey Enter\n").value();
  HeadlessBackend backend{std::move(options)};
  Platform platform(backend);
  const std::string directory = FreshGameDirectory();
  platform.files.setDirectory(directory);
  Game game(platform);
  InstallShellHooks(game);
  PrepareHonorRollFiles(game);  // as start-up does before the first entry
  RunFirstEntry(game);
  LocateWeighInFlag(game);
  DayReset(game);
  const GameState& s = game.state;
  ASSERT_TRUE(s.setup.partnerUsesKeyboard);
  const Point expected{(s.boat.column - s.screen.viewColumn + 7) * 16 + 8,
                       (s.boat.row - s.screen.viewRow) * 16 + 8};
  for (Angler a : {Angler::Main, Angler::Partner}) {
    EXPECT_EQ(s.angler(a).cursor.x, expected.x);
    EXPECT_EQ(s.angler(a).cursor.y, expected.y);
  }
  const Page& page = platform.fb.visible();
  EXPECT_EQ(page[expected.y][expected.x - 3], 14);
  EXPECT_EQ(page[expected.y + 3][expected.x], 14);
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace tw::testing
