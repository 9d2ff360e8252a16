// Part of Tarnwick, under the MIT licence (see LICENSE).
// The main loop's command tables and the keyboard pointer.
#include "shell/commands.h"

#include <gtest/gtest.h>

#include "shell/headless_game.h"
#include "ui/input.h"

namespace tw::testing {
namespace {

struct GameOnly {
  HeadlessBackend backend{HeadlessOptions{}};
  Platform platform{backend};
  Game game{platform};
};

TEST(KeyboardPointer, MovesByEightInsideTheMargins) {
  struct Case {
    Point from;
    int dx, dy;
    Point to;
  };
  const Case cases[] = {
      {{120, 8}, 0, -1, {120, 8}},     // Up at the top margin does nothing
      {{120, 16}, 0, -1, {120, 8}},    // one step from it
      {{8, 100}, -1, 0, {8, 100}},     // Left at the left margin
      {{631, 100}, 1, 0, {631, 100}},  // Right at the right margin
      {{100, 331}, 0, 1, {100, 331}},  // Down at the bottom margin
      {{100, 323}, 0, 1, {100, 331}}, {{8, 100}, -1, -1, {8, 100}},  // a diagonal needs both tests
      {{100, 8}, 1, -1, {100, 8}},    {{100, 100}, 1, 1, {108, 108}},
  };
  for (const Case& c : cases) {
    GameOnly g;
    g.game.state.setup.mainUsesKeyboard = false;
    g.game.state.setup.partnerUsesKeyboard = true;
    g.game.angler(Angler::Partner).cursor = c.from;
    g.game.angler(Angler::Main).cursor = {300, 300};
    MoveKeyboardPointer(g.game, c.dx, c.dy);
    Point p = g.game.angler(Angler::Partner).cursor;
    EXPECT_EQ(p.x, c.to.x) << c.from.x << "," << c.from.y;
    EXPECT_EQ(p.y, c.to.y) << c.from.x << "," << c.from.y;
    EXPECT_EQ(g.game.angler(Angler::Main).cursor.x, 300);  // the mouse player's stays
  }
}

TEST(KeyboardPointer, MovesBothPointersWhenBothAnglersUseTheKeyboard) {
  GameOnly g;
  g.game.state.setup.mainUsesKeyboard = true;
  g.game.state.setup.partnerUsesKeyboard = true;
  g.game.angler(Angler::Main).cursor = {100, 100};
  g.game.angler(Angler::Partner).cursor = {200, 8};
  MoveKeyboardPointer(g.game, 0, -1);
  EXPECT_EQ(g.game.angler(Angler::Main).cursor.y, 92);
  EXPECT_EQ(g.game.angler(Angler::Partner).cursor.y, 8);
}

TEST(CommandTables, HitTestTakesTheFirstRectangleAndCountsBorders) {
  EXPECT_EQ(HitTest(10, 15, kMouseCommandCount, kMouseTable), 1);     // corner of Life Jacket
  EXPECT_EQ(HitTest(105, 24, kMouseCommandCount, kMouseTable), 1);    // opposite corner
  EXPECT_EQ(HitTest(106, 24, kMouseCommandCount, kMouseTable), 0);    // just outside
  EXPECT_EQ(HitTest(20, 50, kMouseCommandCount, kMouseTable), 4);     // speed 1
  EXPECT_EQ(HitTest(28, 50, kMouseCommandCount, kMouseTable), 0);     // between speeds
  EXPECT_EQ(HitTest(600, 190, kMouseCommandCount, kMouseTable), 26);  // depth finder OFF
  EXPECT_EQ(HitTest(300, 200, kMouseCommandCount, kMouseTable), 0);   // the map: a cast
  EXPECT_EQ(HitTest(50, 200, kJoystickCommandCount, kJoystickTable), 7);
  EXPECT_EQ(HitTest(530, 15, kJoystickCommandCount, kJoystickTable), 1);
  EXPECT_EQ(HitTest(10, 15, 0, kMouseTable), 0);
}

}  // namespace
}  // namespace tw::testing
