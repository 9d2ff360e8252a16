// Part of Tarnwick, under the MIT licence (see LICENSE).
// Boat movement: the moves and what they cost, the hung-up rule, the view's
// edge, rotation and the refusals.
#include "boat/movement.h"

#include <gtest/gtest.h>

#include <cstring>

#include "boat/boat_rig.h"
#include "boat/propulsion.h"
#include "platform/keycodes.h"
#include "tournament/clock.h"

namespace tw::testing {
namespace {

const MessageText kStuck = {"You are stuck. You cannot move", "in that direction"};
const MessageText kNoPropulsion = {"You need to start the outboard, lower the",
                                   "trolling motor or use the paddle before you",
                                   "can move the boat...."};
const MessageText kEndOfMap = {"You have reached the end of the map.",
                               "You cannot run the boat off the screen..."};

constexpr int kWaterPicture = 'R' - 31;  // open water's tile in the test lake

void RunCommand(Game& g, char command) {
  g.state.screen.lastKey = static_cast<uint8_t>(command);
  if (command == '+')
    MoveBoatAhead(g);
  else if (command == '-')
    MoveBoatBack(g);
  else
    MoveBoat(g, command);
}

// The boat's cell shows the water tile with the heading's boat picture put
// over it in OR mode.
bool BoatShownInItsCell(BoatRig& rig) {
  const GameState& s = rig.state();
  const int x0 = CellScreenX(s, s.boat.column), y0 = CellScreenY(s, s.boat.row);
  const int boat = LetterOf(s.boat.heading);  // pictures 97..104
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (rig.pixel(x0 + x, y0 + y) !=
          (PatternColour(kWaterPicture, x, y) | PatternColour(boat, x, y)))
        return false;
  return true;
}

bool CellShowsWaterOnly(BoatRig& rig, int column, int row) {
  const GameState& s = rig.state();
  const int x0 = CellScreenX(s, column), y0 = CellScreenY(s, row);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (rig.pixel(x0 + x, y0 + y) != PatternColour(kWaterPicture, x, y)) return false;
  return true;
}

TEST(Move, CostsTheOutboardsSecondsAndDrawsTheBoatInItsNewCell) {
  BoatRig rig;
  GameState& s = rig.state();
  BoatState& b = rig.boat();
  DrawMapArea(rig.g());
  DrawBoat(rig.g());
  ASSERT_TRUE(BoatShownInItsCell(rig));
  s.tournament.clockStopped = true;
  b.outboardRunning = true;
  b.outboardSpeed = 2;
  b.stuckCount = 3;
  b.castsSinceMove = 2;
  s.screen.lastKey = 'd';  // as typed
  MoveBoat(rig.g(), 'D');
  EXPECT_EQ(b.column, 31);
  EXPECT_EQ(b.row, 12);
  EXPECT_EQ(b.heading, Heading::East);
  EXPECT_EQ(b.lastMoveKey, 'd');
  EXPECT_EQ(b.stuckCount, 0);
  EXPECT_EQ(b.castsSinceMove, 0);
  EXPECT_FALSE(s.tournament.clockStopped);  // the first move starts the clock
  EXPECT_EQ(rig.main().secondsUsed, 25);
  EXPECT_EQ(rig.partner().secondsUsed, 25);
  EXPECT_NEAR(kFullGasoline - b.gasoline, 0.01, 1e-9);
  EXPECT_TRUE(BoatShownInItsCell(rig));
  EXPECT_TRUE(CellShowsWaterOnly(rig, 30, 12));
  EXPECT_EQ(ReadLcdText(rig.page(), 241, 4), "20.0");  // the gas readout after the step
  EXPECT_EQ(ReadClock(rig.page(), 159, 179), "5:59");
}

TEST(Move, EachMoveCostsWhatItsPropulsionTakes) {
  struct Case {
    const char* what;
    int speed;  // 0: the outboard is off
    bool trolling, paddle;
    int seconds;
  };
  const Case cases[] = {
      {"speed 1", 1, false, false, 30}, {"speed 2", 2, false, false, 25},
      {"speed 3", 3, false, false, 20}, {"speed 4", 4, false, false, 15},
      {"speed 5", 5, false, false, 10}, {"trolling motor", 0, true, false, 45},
      {"paddle", 0, false, true, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoatRig rig;
    rig.boat().outboardRunning = c.speed > 0;
    rig.boat().outboardSpeed = c.speed > 0 ? c.speed : 1;
    rig.boat().trollingMotorDown = c.trolling;
    rig.boat().paddleInUse = c.paddle;
    RunCommand(rig.g(), '+');
    EXPECT_EQ(rig.boat().row, 11);
    EXPECT_EQ(rig.main().secondsUsed, c.seconds);
    EXPECT_EQ(rig.partner().secondsUsed, c.seconds);
  }
}

TEST(HungUp, OnlyBackingOutTheWayItCameIsAllowed) {
  using enum Heading;
  struct Case {
    char lastMove;  // the move that brought the boat into its incident
    Heading heading;
    const char* goes;  // the commands that move it; the others are refused
  };
  const Case cases[] = {
      {'D', East, "A+-"},       // east: back west with A or -, or on east with +
      {'d', East, "A+-"},       // the key is compared upper-cased
      {'X', South, "W+-"},      // south
      {'+', East, ""},          // ahead: nothing moves it (until the rescue)
      {'-', East, "QWEADZXC"},  // back: any direction key
  };
  for (const Case& c : cases) {
    for (char command : std::string_view("QWEADZXC+-")) {
      SCOPED_TRACE(std::string("last ") + c.lastMove + ", then " + command);
      BoatRig rig;
      BoatState& b = rig.boat();
      b.outboardRunning = true;
      b.hungUp = true;
      b.lastMoveKey = c.lastMove;
      b.heading = c.heading;
      RunCommand(rig.g(), command);
      const bool moved = b.column != 30 || b.row != 12;
      EXPECT_EQ(moved, std::strchr(c.goes, command) != nullptr);
      if (moved) {
        EXPECT_FALSE(b.hungUp);
        EXPECT_EQ(b.lastMoveKey, command);
        EXPECT_EQ(b.stuckCount, 0);
        EXPECT_TRUE(rig.takeMessages().empty());
      } else {
        EXPECT_TRUE(b.hungUp);
        EXPECT_EQ(b.stuckCount, 1);
        EXPECT_EQ(b.heading, c.heading);
        EXPECT_EQ(rig.takeMessages(), std::vector<MessageText>{kStuck});
        EXPECT_EQ(rig.main().secondsUsed, 10);
        EXPECT_EQ(rig.partner().secondsUsed, 10);
        EXPECT_EQ(rig.main().timeLost, 10);
        EXPECT_EQ(rig.partner().timeLost, 10);
      }
    }
  }
}

TEST(HungUp, AheadAndBackMoveAlongTheHeading) {
  for (char command : {'+', '-'}) {
    BoatRig rig;
    rig.boat().outboardRunning = true;
    rig.boat().hungUp = true;
    rig.boat().lastMoveKey = 'D';
    rig.boat().heading = Heading::East;
    RunCommand(rig.g(), command);
    EXPECT_EQ(rig.boat().column, command == '+' ? 31 : 29);
    EXPECT_EQ(rig.boat().heading, Heading::East);  // neither turns the boat
  }
}

TEST(ViewEdge, ScrollsTheViewInsteadOfMovingTheBoat) {
  using enum Heading;
  struct Case {
    const char* what;
    int viewColumn, viewRow, column, row;
    Heading heading;
    char command;
    int wantViewColumn, wantViewRow;
    Heading wantHeading;
    bool endOfMap;
  };
  const Case cases[] = {
      {"east at the right edge", 10, 5, 35, 12, North, 'D', 20, 5, East, false},
      {"east near the map's east end", 45, 5, 70, 12, North, 'D', 49, 5, East, false},
      {"east at the map's east end", 49, 5, 74, 12, North, 'D', 49, 5, North, true},
      {"back at the right edge turns the boat round", 10, 5, 35, 12, West, '-', 20, 5, East, false},
      {"north-east at the top edge scrolls left only", 10, 0, 15, 0, North, 'E', 15, 0, NorthEast,
       false},
      {"north-east in the map's corner", 49, 0, 74, 0, North, 'E', 49, 0, North, true},
      {"west at the left edge", 10, 5, 10, 12, North, 'A', 0, 5, West, false},
      {"south at the bottom edge", 10, 7, 20, 26, North, 'X', 10, 10, South, false},
      {"south with view row 8 is the end", 10, 8, 20, 27, North, 'X', 10, 8, North, true},
      {"north-west in the map's corner", 0, 0, 0, 0, North, 'Q', 0, 0, North, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoatRig rig;
    GameState& s = rig.state();
    s.screen.viewColumn = c.viewColumn;
    s.screen.viewRow = c.viewRow;
    rig.boat().column = c.column;
    rig.boat().row = c.row;
    rig.boat().heading = c.heading;
    rig.boat().outboardRunning = true;
    s.tournament.clockStopped = true;
    DrawMapArea(rig.g());
    DrawBoat(rig.g());
    RunCommand(rig.g(), c.command);
    EXPECT_EQ(s.screen.viewColumn, c.wantViewColumn);
    EXPECT_EQ(s.screen.viewRow, c.wantViewRow);
    EXPECT_EQ(rig.boat().column, c.column);  // the boat keeps its cell
    EXPECT_EQ(rig.boat().row, c.row);
    EXPECT_EQ(rig.boat().heading, c.wantHeading);
    EXPECT_EQ(rig.takeMessages(),
              c.endOfMap ? std::vector<MessageText>{kEndOfMap} : std::vector<MessageText>{});
    EXPECT_TRUE(s.tournament.clockStopped);  // no time passes
    EXPECT_EQ(rig.main().secondsUsed, 0);
    EXPECT_EQ(rig.boat().gasoline, kFullGasoline);
    EXPECT_TRUE(BoatShownInItsCell(rig));
  }
}

TEST(Boat, IsDrawnOnlyInsideTheMapView) {
  for (int column : {19, 46}) {  // one cell left and one right of the view
    BoatRig rig;
    rig.boat().column = column;
    DrawBoat(rig.g());
    EraseBoat(rig.g());
    int drawn = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) drawn += rig.pixel(x, y) != 0;
    EXPECT_EQ(drawn, 0) << column;
  }
}

TEST(Rotation, TurnsAnEighthForItsTimeAndFuel) {
  using enum Heading;
  struct Case {
    const char* what;
    int speed;
    bool trolling, paddle, hungUp;
    Heading heading;
    uint8_t key;
    Heading wantHeading;
    int seconds;
    double gallons, units;
  };
  const Case cases[] = {
      {"clockwise on the trolling motor", 0, true, false, false, North, scan::kCtrlRight, NorthEast,
       5, 0, 10},
      {"counter-clockwise wraps", 0, true, false, false, North, scan::kCtrlLeft, NorthWest, 5, 0,
       10},
      {"clockwise wraps, paddling", 0, false, true, false, NorthWest, scan::kCtrlRight, North, 20,
       0, 0},
      {"under the outboard", 5, false, false, false, East, scan::kCtrlLeft, NorthEast, 5, 0.06, 0},
      // Hung up: no turn, but the time and a whole move's battery.
      {"hung up", 0, true, false, true, East, scan::kCtrlRight, East, 10, 0, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoatRig rig;
    BoatState& b = rig.boat();
    b.outboardRunning = c.speed > 0;
    b.outboardSpeed = c.speed > 0 ? c.speed : 1;
    b.trollingMotorDown = c.trolling;
    b.paddleInUse = c.paddle;
    b.hungUp = c.hungUp;
    b.heading = c.heading;
    rig.state().screen.lastKey = c.key;
    DrawMapArea(rig.g());
    RotateBoat(rig.g());
    EXPECT_EQ(b.heading, c.wantHeading);
    EXPECT_EQ(rig.main().secondsUsed, c.seconds);
    EXPECT_EQ(rig.partner().secondsUsed, c.seconds);
    EXPECT_NEAR(kFullGasoline - b.gasoline, c.gallons, 1e-9);
    EXPECT_NEAR(kFullBattery - b.batteryCharge, c.units, 1e-9);
    EXPECT_FALSE(b.rotationMarker);
    const auto messages = rig.takeMessages();
    if (c.hungUp) {
      EXPECT_EQ(messages, std::vector<MessageText>{{"Your boat is hung up. It cannot rotate."}});
      EXPECT_EQ(rig.state().screen.lastKey, 0);
    } else {
      EXPECT_TRUE(messages.empty());
      EXPECT_TRUE(BoatShownInItsCell(rig));
    }
  }
}

// A refused move and a turn refused while hung up use up one step each, and
// the top bar shows what is left after either.
TEST(HungUp, ARefusedMoveAndARefusedTurnBothShowWhatTheStepUsed) {
  struct Case {
    const char* what;
    bool turn, outboard;
    int readoutX, characters;
    const char* shown;
  };
  const Case cases[] = {
      {"move, trolling motor", false, false, 356, 4, "99.6"},
      {"turn, trolling motor", true, false, 356, 4, "99.6"},
      {"move, outboard", false, true, 241, 4, "19.9"},
      {"turn, outboard", true, true, 241, 4, "19.9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoatRig rig;
    BoatState& b = rig.boat();
    b.outboardRunning = c.outboard;
    b.outboardSpeed = 5;
    b.trollingMotorDown = !c.outboard;
    b.hungUp = true;
    b.lastMoveKey = 'D';
    SetGasPerMove(rig.g());
    DrawGasoline(rig.g());
    DrawBattery(rig.g());
    if (c.turn) {
      rig.state().screen.lastKey = scan::kCtrlRight;
      RotateBoat(rig.g());
    } else {
      MoveBoat(rig.g(), 'W');  // not the way out
    }
    EXPECT_TRUE(b.hungUp);
    EXPECT_EQ(ReadLcdText(rig.page(), c.readoutX, c.characters), c.shown);
  }
}

// A turn on the outboard or the paddle leaves the rotation marker to the
// charge; before the day's first move the clock stands still and charges
// nothing, and the turn must still not make the next move on the trolling
// motor drain as a turn (10 units) instead of a move (40).
TEST(Rotation, BeforeTheFirstMoveItLeavesTheNextMoveAWholeMovesBattery) {
  struct Case {
    const char* what;
    bool outboard, clockStopped;
  };
  const Case cases[] = {
      {"paddle, clock stopped", false, true},
      {"outboard, clock stopped", true, true},
      {"paddle, clock running", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoatRig rig;
    BoatState& b = rig.boat();
    b.outboardRunning = c.outboard;
    b.paddleInUse = !c.outboard;
    rig.state().tournament.clockStopped = c.clockStopped;
    rig.state().screen.lastKey = scan::kCtrlRight;
    RotateBoat(rig.g());
    EXPECT_FALSE(b.rotationMarker);
    b.outboardRunning = b.paddleInUse = false;
    b.trollingMotorDown = true;
    MoveBoat(rig.g(), 'D');
    EXPECT_NEAR(kFullBattery - b.batteryCharge, 40, 1e-9);
  }
}

// With no outboard running, no trolling motor down and no paddle, neither a
// move nor a turn goes anywhere or costs anything.
TEST(MoveAndRotation, WithNothingToMoveTheBoatIsRefusedForFree) {
  struct Case {
    const char* what;
    bool clockStopped;
    void (*command)(BoatRig&);
  };
  const Case cases[] = {
      {"a move before the clock starts", true, [](BoatRig& rig) { RunCommand(rig.g(), 'D'); }},
      {"a turn with the clock running", false,
       [](BoatRig& rig) {
         rig.state().screen.lastKey = scan::kCtrlRight;
         RotateBoat(rig.g());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoatRig rig;
    rig.state().tournament.clockStopped = c.clockStopped;
    rig.boat().lastMoveKey = 'W';
    c.command(rig);
    EXPECT_EQ(rig.takeMessages(), std::vector<MessageText>{kNoPropulsion});
    EXPECT_EQ(rig.boat().column, 30);
    EXPECT_EQ(rig.boat().row, 12);
    EXPECT_EQ(rig.boat().heading, Heading::North);
    EXPECT_EQ(rig.boat().lastMoveKey, 'W');
    EXPECT_EQ(rig.state().tournament.clockStopped, c.clockStopped);
    EXPECT_EQ(rig.main().secondsUsed, 0);
    EXPECT_EQ(rig.partner().secondsUsed, 0);
    EXPECT_EQ(rig.boat().gasoline, kFullGasoline);
    EXPECT_EQ(rig.boat().batteryCharge, kFullBattery);
  }
}

}  // namespace
}  // namespace tw::testing
