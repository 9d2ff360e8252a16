// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "boat/movement.h"

#include <array>
#include <cctype>
#include <optional>

#include "boat/anchor.h"
#include "boat/incidents.h"
#include "boat/propulsion.h"
#include "boat/status_screen.h"
#include "lake/map_view.h"
#include "platform/keycodes.h"
#include "tournament/clock.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr std::array<BoatDirection, 8> kDirections = {{
    {'W', 0, -1, 'X'},   // a north
    {'E', 1, -1, 'Z'},   // b north-east
    {'D', 1, 0, 'A'},    // c east
    {'C', 1, 1, 'Q'},    // d south-east
    {'X', 0, 1, 'W'},    // e south
    {'Z', -1, 1, 'E'},   // f south-west
    {'A', -1, 0, 'D'},   // g west
    {'Q', -1, -1, 'C'},  // h north-west
}};

constexpr int kStuckSeconds = 10;
constexpr int kRescueAfterRefusals = 4;
constexpr int kHungUpRotationSeconds = 10;
constexpr int kPaddleRotationSeconds = 20;
constexpr int kRotationSeconds = 5;

// The boat's pictures are numbered by the heading letter's code: 97 for
// north to 104 for north-west.
int BoatPicture(Heading heading) { return 'a' + HeadingIndex(heading); }

std::optional<Heading> HeadingOfKey(char key) {
  for (int i = 0; i < kHeadingCount; ++i)
    if (kDirections[i].key == key) return HeadingAt(i);
  return std::nullopt;
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The move key as the player typed it (the key read, when it is this
// command's key), so a lower-case letter is kept as such.
char TypedKey(const GameState& s, char key) {
  const char typed = static_cast<char>(s.screen.lastKey);
  return Upper(typed) == key ? typed : key;
}

bool AnyPropulsion(const BoatState& b) {
  return b.outboardRunning || b.trollingMotorDown || b.paddleInUse;
}

bool InView(const GameState& s, int column, int row) {
  const int columnOffset = column - s.screen.viewColumn, rowOffset = row - s.screen.viewRow;
  return columnOffset >= 0 && columnOffset < kViewColumns && rowOffset >= 0 &&
         rowOffset < kViewRows;
}

// One step's fuel and battery, and the readouts of what it used. Every
// step goes through here, a refused move or turn as well as a move, so the
// top bar never shows the figure from before a step.
void UseUpStep(Game& g) {
  ConsumeStep(g);
  if (g.state.boat.trollingMotorDown) DrawBattery(g);
  if (g.state.boat.outboardRunning) DrawGasoline(g);
}

// The hung-up rule. A direction key goes when the last move was backing
// out ('-') or the one move this direction undoes; ahead and back go only
// when the last move was along the heading.
bool HungUpLetsGo(const GameState& s, char moveKey, Heading direction) {
  const char last = Upper(s.boat.lastMoveKey);
  if (moveKey == '+' || moveKey == '-') return last == DirectionOfHeading(s.boat.heading).key;
  return last == '-' || last == DirectionOfHeading(direction).backingOut;
}

// A move in the direction, for the key that asked for it (a direction key,
// '+' or '-').
void Move(Game& g, char moveKey, Heading direction) {
  GameState& s = g.state;
  BoatState& b = s.boat;
  if (CheckViewEdge(g, direction)) return;
  if (b.hungUp) {
    if (!HungUpLetsGo(s, moveKey, direction)) {
      ReportStuck(g);
      return;
    }
    b.hungUp = false;
  }
  if (!AnyPropulsion(b)) {
    ReportNoPropulsion(g);
    return;
  }
  s.tournament.clockStopped = false;  // the first move of the day starts the clock
  b.lastMoveKey = TypedKey(s, moveKey);
  if (moveKey != '+' && moveKey != '-') b.heading = direction;
  EraseBoat(g);
  const BoatDirection& d = DirectionOfHeading(direction);
  b.column += d.columnStep;
  b.row += d.rowStep;
  ArriveInCell(g);
  b.stuckCount = 0;
}

struct ViewEdge {
  bool atEdge;
  bool endOfMap;
  char scrollKeys[2];  // the keyboard scrolls that bring the map round
};

ViewEdge ViewEdgeFor(const GameState& s, Heading direction) {
  const int co = s.boat.column - s.screen.viewColumn, ro = s.boat.row - s.screen.viewRow;
  const int vc = s.screen.viewColumn, vr = s.screen.viewRow;
  const bool top = ro <= 0, bottom = ro >= kViewRows - 1;
  const bool left = co <= 0, right = co >= kViewColumns - 1;
  // The southern end counts from view row 8, two rows short of the last
  // view: the bottom rows of a lake are reached by scrolling by hand.
  constexpr int kSouthEndRow = 8;
  const bool north = vr == 0, south = vr >= kSouthEndRow;
  const bool west = vc == 0, east = vc >= kLastViewColumn;
  switch (direction) {
    case Heading::North: return {top, north, {'2', 0}};
    case Heading::NorthEast: return {top || right, north && east, {'2', '4'}};
    case Heading::East: return {right, east, {'4', 0}};
    case Heading::SouthEast: return {right || bottom, east && south, {'8', '4'}};
    case Heading::South: return {bottom, south, {'8', 0}};
    case Heading::SouthWest: return {bottom || left, west && south, {'8', '6'}};
    case Heading::West: return {left, west, {'6', 0}};
    default: return {top || left, west && north, {'2', '6'}};
  }
}

}  // namespace

const BoatDirection& DirectionOfHeading(Heading heading) {
  return kDirections[HeadingIndex(heading)];
}

void MoveBoat(Game& g, char key) {
  if (const std::optional<Heading> direction = HeadingOfKey(Upper(key)))
    Move(g, Upper(key), *direction);
}

void MoveBoatAhead(Game& g) { Move(g, '+', g.state.boat.heading); }

void MoveBoatBack(Game& g) { Move(g, '-', Opposite(g.state.boat.heading)); }

bool CheckViewEdge(Game& g, Heading direction) {
  GameState& s = g.state;
  const ViewEdge edge = ViewEdgeFor(s, direction);
  if (!edge.atEdge) return false;
  if (edge.endOfMap) {
    ShowMessage(
        g, {"You have reached the end of the map.", "You cannot run the boat off the screen..."});
    return true;
  }
  // The pointers come off before each scroll: a scroll that is refused
  // shows a message, which puts them back.
  HiddenPointers hidden;
  for (char key : edge.scrollKeys) {
    if (!key) continue;
    const HiddenPointers now = HideDevicePointers(g);
    hidden.sprite |= now.sprite;
    hidden.crosshair |= now.crosshair;
    ScrollMap(g, key);
  }
  // The boat turns to the way it was asked to go (so backing at the edge
  // turns it round) and stays in its cell until the next command.
  s.boat.heading = direction;
  EraseBoat(g);
  DrawBoat(g);
  RestoreDevicePointers(g, hidden);
  return true;
}

void DrawBoat(Game& g) {
  const GameState& s = g.state;
  const BoatState& b = s.boat;
  if (!InView(s, b.column, b.row)) return;
  DrawUnderPointers(g, CellArea(s, b.column, b.row), [&] { DrawBoatOverPointers(g); });
}

void DrawBoatOverPointers(Game& g) {
  const GameState& s = g.state;
  const BoatState& b = s.boat;
  if (!InView(s, b.column, b.row)) return;
  g.gfx.putImage(CellScreenX(s, b.column), CellScreenY(s, b.row),
                 g.buffers.tilePictures[BoatPicture(b.heading) - 1], kOrPut);
}

// The tile takes the pointers over the cell off itself.
void EraseBoat(Game& g) {
  const BoatState& b = g.state.boat;
  if (InView(g.state, b.column, b.row)) DrawCellTile(g, b.column, b.row);
}

void ArriveInCell(Game& g) {
  GameState& s = g.state;
  BoatState& b = s.boat;
  b.castsSinceMove = 0;
  DrawBoat(g);
  DrawDepthGraph(g);
  if (b.outboardRunning) SetGasPerMove(g);
  UseUpStep(g);
  b.hungUp = false;
  SetMoveCharge(g);
  // Only the day's start and a restored game arrive with the clock stopped.
  if (s.tournament.clockStopped) return;
  ChargeTime(g, Angler::Main);
  ChargeTime(g, Angler::Partner);
  CheckIncidents(g);
  CheckAnchorAndJackets(g);
  DrawClock(g, Angler::Main);
  DrawClock(g, Angler::Partner);
}

void RotateBoat(Game& g) {
  GameState& s = g.state;
  BoatState& b = s.boat;
  if (b.outboardRunning) SetGasPerMove(g);
  if (b.hungUp) {
    ShowMessage(g, {"Your boat is hung up. It cannot rotate."});
    s.tournament.pendingCharge = kHungUpRotationSeconds;
    ChargeTime(g, Angler::Main);
    ChargeTime(g, Angler::Partner);
    UseUpStep(g);  // the trolling motor strains as for a whole move
    DrawClock(g, Angler::Main);
    DrawClock(g, Angler::Partner);
    s.screen.lastKey = 0;
    return;
  }
  if (!AnyPropulsion(b)) {
    ReportNoPropulsion(g);
    return;
  }
  const int turn = s.screen.lastKey == scan::kCtrlRight ? 1 : 7;
  b.heading = Turned(b.heading, turn);
  b.rotationMarker = true;  // a turn drains a quarter of a move's battery
  UseUpStep(g);
  ChargeBothAnglers(g, b.paddleInUse ? kPaddleRotationSeconds : kRotationSeconds);
  DrawDepthGraph(g);
  EraseBoat(g);
  DrawBoat(g);
}

void ReportStuck(Game& g) {
  GameState& s = g.state;
  s.boat.stuckCount += 1;
  ShowMessage(g, {"You are stuck. You cannot move", "in that direction"});
  ChargeBothAnglers(g, kStuckSeconds);
  for (AnglerState& a : s.anglers) a.timeLost += kStuckSeconds;
  UseUpStep(g);  // with the GasPerMove of the last move or rotation
  if (s.boat.stuckCount > kRescueAfterRefusals) RescueBoat(g);
}

void ReportNoPropulsion(Game& g) {
  ShowMessage(g, {"You need to start the outboard, lower the",
                  "trolling motor or use the paddle before you", "can move the boat...."});
}

}  // namespace tw
