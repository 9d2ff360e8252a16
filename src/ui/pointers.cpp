// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "ui/pointers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/input.h"

namespace tw {

void PointersToBoat(Game& g) {
  const BoatState& b = g.state.boat;
  const ScreenState& sc = g.state.screen;
  Point p{(b.column - sc.viewColumn + 7) * 16 + 8, (b.row - sc.viewRow) * 16 + 8};
  g.angler(Angler::Main).cursor = p;
  g.angler(Angler::Partner).cursor = p;
}

void DrawMark(Game& g, Angler who) {
  if (who == Angler::Main)
    DrawMainMark(g);
  else
    DrawPartnerMark(g);
}

void HideMark(Game& g, Angler who) {
  if (who == Angler::Main)
    HideMainMark(g);
  else
    HidePartnerMark(g);
}

void PutDevicePointersOn(Game& g) {
  const ScreenState& sc = g.state.screen;
  if (g.state.setup.mainUsesMouse && !sc.mouse.spriteDrawn)
    DrawSprite(g, sc.mouse.sprite.x, sc.mouse.sprite.y, sc.mouse.shape);
  if (g.state.setup.partnerUsesJoystick && !sc.joystick.crosshairDrawn) DrawCrosshair(g);
}

void DrawKeyboardMarks(Game& g) {
  if (g.state.setup.mainUsesKeyboard) DrawMainMark(g);
  if (g.state.setup.partnerUsesKeyboard) DrawPartnerMark(g);
}

void HideKeyboardMarks(Game& g) {
  if (g.state.setup.mainUsesKeyboard) HideMainMark(g);
  if (g.state.setup.partnerUsesKeyboard) HidePartnerMark(g);
}

void HideAllPointers(Game& g) { TakeOffAllPointers(g); }

void DrawAllPointers(Game& g) {
  DrawKeyboardMarks(g);
  if (g.state.setup.partnerUsesJoystick && !g.state.screen.joystick.crosshairDrawn)
    DrawCrosshair(g);
  if (g.state.setup.mainUsesMouse && !g.state.screen.mouse.spriteDrawn) {
    const MouseState& m = g.state.screen.mouse;
    DrawSprite(g, m.sprite.x, m.sprite.y, m.shape);
  }
}

// --- Mouse sprite -----------------------------------------------------------

namespace {

// The pointers in the order of ScreenBuffers::pointerDrawnAt.
enum PointerIndex : uint8_t { kSprite, kCrosshair, kMainMark, kPartnerMark, kPointerCount };

// A pointer drawn now lies on top of every other it overlaps.
void NoteDrawn(Game& g, PointerIndex pointer) {
  g.buffers.pointerDrawnAt[pointer] = ++g.buffers.pointerDrawings;
}

Block SaveBlock(Game& g, ScreenArea a) { return g.gfx.getImage(a.x1, a.y1, a.x2, a.y2); }

// The sprite's saved block, which is all it may cover.
ScreenArea SpriteArea(Point p) {
  return {p.x, p.y, p.x + kSpriteWidth - 1, p.y + kSpriteHeight - 1};
}

// The shapes as drawn: "." transparent, a hexadecimal digit the colour
// (8 dark grey, f white, 7 light grey, 1 blue).
using ShapeRows = std::array<std::string_view, kSpriteHeight>;

// clang-format off
constexpr ShapeRows kHandRows = {
    "88..........",
    "8f8.........",
    "8ff8........",
    ".8ff8.......",
    "..8ff8......",
    "..88ff8.....",
    ".8ff8ff8....",
    "8f7f1fff8...",
    "88871ffff8..",
    "8ff1ff77f8..",
    ".8fff777778.",
    "..8777777718",
    "...887777118",
    ".....8888118",
    "......88778.",
    ".......888..",
};

constexpr ShapeRows kArrowRows = {
    "8...........",
    "88..........",
    "8f8.........",
    "8ff8........",
    "8fff8.......",
    "8ffff8......",
    "8fffff8.....",
    "8ffffff8....",
    "8ffff.......",
    "8f.ff.......",
    "8...ff......",
    "....ff......",
    ".....ff.....",
    ".....ff.....",
    "......ff....",
    "......ff....",
};
// clang-format on

constexpr uint8_t HexColour(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
  return 0;
}

constexpr SpriteShape ShapeFromRows(const ShapeRows& rows) {
  SpriteShape shape{};
  for (int y = 0; y < kSpriteHeight; ++y)
    for (int x = 0; x < kSpriteWidth; ++x) shape[y][x] = HexColour(rows[y][x]);
  return shape;
}

constexpr SpriteShape kHandShapeTable = ShapeFromRows(kHandRows);
constexpr SpriteShape kArrowShapeTable = ShapeFromRows(kArrowRows);

void PutSpriteBackground(Game& g, int x, int y) {
  g.gfx.putImage(x, y, g.buffers.spriteBackground, kCopyPut);
}

}  // namespace

const SpriteShape& SpriteShapeTable(int shape) {
  return shape == kHandShape ? kHandShapeTable : kArrowShapeTable;
}

int MouseShapeAt(int x) { return x < kLeftPanelEdge ? kHandShape : kArrowShape; }

void DrawSprite(Game& g, int x, int y, int shape) {
  MouseState& m = g.state.screen.mouse;
  g.buffers.spriteBackground = SaveBlock(g, SpriteArea({x, y}));
  const SpriteShape& pixels = SpriteShapeTable(shape);
  for (int row = 0; row < kSpriteHeight; ++row)
    for (int col = 0; col < kSpriteWidth; ++col)
      if (uint8_t colour = pixels[row][col]) g.gfx.putPixel(x + col, y + row, colour);
  m.sprite = {x, y};
  m.shape = shape;
  m.spriteDrawn = true;
  NoteDrawn(g, kSprite);
}

// A sprite that is not on the screen has no block to put back: the screen
// under its old place may have been redrawn since it was taken off.
void MoveSprite(Game& g, int x, int y, int oldX, int oldY, int shape) {
  if (g.state.screen.mouse.spriteDrawn) PutSpriteBackground(g, oldX, oldY);
  DrawSprite(g, x, y, shape);
}

void HideSprite(Game& g) {
  MouseState& m = g.state.screen.mouse;
  if (!m.spriteDrawn) return;
  PutSpriteBackground(g, m.sprite.x, m.sprite.y);
  m.spriteDrawn = false;
}

// --- Joystick crosshair -----------------------------------------------------

namespace {

constexpr int kDeadZone = 6;
constexpr int kCrosshairArm = 4;
constexpr int kCrosshairColour = 15;
constexpr int kClampX1 = 14, kClampX2 = 630, kClampY1 = 14, kClampY2 = 340;

// The crosshair's saved block at its drawing position: one pixel more to the
// right and below than its arms reach.
ScreenArea CrosshairArea(Point c) {
  return {c.x - kCrosshairArm, c.y - kCrosshairArm, c.x + kCrosshairArm + 1,
          c.y + kCrosshairArm + 1};
}

// The raw reading scaled and rounded, less the offsets.
Point JoystickPosition(const JoystickState& j, JoystickReading raw) {
  return {static_cast<int>(std::lround(raw.x * j.scaleX)) - j.offsetX,
          static_cast<int>(std::lround(raw.y * j.scaleY)) - j.offsetY};
}

}  // namespace

void PollJoystick(Game& g) {
  JoystickState& j = g.state.screen.joystick;
  j.buttonsNow = g.platform.joystickButtons();
  Point p = JoystickPosition(j, g.platform.joystickPosition());
  // A stick at rest trembles by a pixel or two; only a real move redraws.
  if (std::abs(p.x - j.crosshair.x) < kDeadZone && std::abs(p.y - j.crosshair.y) < kDeadZone)
    return;
  if (j.crosshairDrawn) HideCrosshair(g);
  j.crosshair = p;
  if (!j.crosshairDrawn) DrawCrosshair(g);
}

Point CrosshairDrawPosition(Point p) {
  return {std::clamp(p.x, kClampX1, kClampX2), std::clamp(p.y, kClampY1, kClampY2)};
}

void DrawCrosshair(Game& g) {
  JoystickState& j = g.state.screen.joystick;
  const Point c = CrosshairDrawPosition(j.crosshair);
  g.buffers.crosshairBackground = SaveBlock(g, CrosshairArea(c));
  for (int d = -kCrosshairArm; d <= kCrosshairArm; ++d) {
    g.gfx.putPixel(c.x + d, c.y, kCrosshairColour);
    g.gfx.putPixel(c.x, c.y + d, kCrosshairColour);
  }
  j.crosshairDrawn = true;
  NoteDrawn(g, kCrosshair);
}

void HideCrosshair(Game& g) {
  JoystickState& j = g.state.screen.joystick;
  if (!j.crosshairDrawn) return;
  const Point c = CrosshairDrawPosition(j.crosshair);
  g.gfx.putImage(c.x - kCrosshairArm, c.y - kCrosshairArm, g.buffers.crosshairBackground, kCopyPut);
  j.crosshairDrawn = false;
}

// --- Keyboard players' cursor marks -----------------------------------------

namespace {

constexpr int kMarkArm = 3;  // 7 pixels across
constexpr int kMarkColour = 14;

Block& MarkBlock(Game& g, Angler who) { return g.buffers.cursorMarks[static_cast<int>(who)]; }
Point& MarkPlace(Game& g, Angler who) { return g.buffers.cursorMarkPlaces[static_cast<int>(who)]; }

ScreenArea MarkArea(Point p) {
  return {p.x - kMarkArm, p.y - kMarkArm, p.x + kMarkArm, p.y + kMarkArm};
}

PointerIndex MarkIndex(Angler who) { return who == Angler::Main ? kMainMark : kPartnerMark; }
Angler MarkOwner(PointerIndex mark) { return mark == kMainMark ? Angler::Main : Angler::Partner; }

void DrawCursorMarkAt(Game& g, Angler who, Point p) {
  MarkBlock(g, who) = SaveBlock(g, MarkArea(p));
  MarkPlace(g, who) = p;
  for (int d = -kMarkArm; d <= kMarkArm; ++d) {
    g.gfx.putPixel(p.x + d, p.y, kMarkColour);
    g.gfx.putPixel(p.x, p.y + d, kMarkColour);
  }
  NoteDrawn(g, MarkIndex(who));
}

void DrawCursorMark(Game& g, Angler who) { DrawCursorMarkAt(g, who, g.angler(who).cursor); }

// An empty block means the mark is not on the screen: hiding it twice must
// not put an old picture back over a redrawn screen. The block goes back
// where it was taken, wherever the angler's pointer has gone meanwhile (a
// retrieve moves it along with the lure).
void HideCursorMark(Game& g, Angler who) {
  Block& block = MarkBlock(g, who);
  if (block.empty()) return;
  const ScreenArea a = MarkArea(MarkPlace(g, who));
  g.gfx.putImage(a.x1, a.y1, block, kCopyPut);
  block.clear();
}

// The partner's mark may lie under the main player's sprite: the sprite
// comes off first and goes back on top, as the arrow.
template <typename MarkChange>
void AroundMouseSprite(Game& g, MarkChange change) {
  MouseState& m = g.state.screen.mouse;
  const bool sprite = m.spriteDrawn;
  if (sprite) HideSprite(g);
  change();
  if (sprite) DrawSprite(g, m.sprite.x, m.sprite.y, kArrowShape);
}

}  // namespace

void DrawMainMark(Game& g) { DrawCursorMark(g, Angler::Main); }
void HideMainMark(Game& g) { HideCursorMark(g, Angler::Main); }

void DrawPartnerMark(Game& g) {
  AroundMouseSprite(g, [&] { DrawCursorMark(g, Angler::Partner); });
}

void HidePartnerMark(Game& g) {
  AroundMouseSprite(g, [&] { HideCursorMark(g, Angler::Partner); });
}

void ForgetCursorMarks(Game& g) {
  for (Block& block : g.buffers.cursorMarks) block.clear();
}

// --- Drawing under the pointers ---------------------------------------------

namespace {

struct PointerSpot {
  bool onScreen;
  ScreenArea area;
};

PointerSpot SpotOf(Game& g, PointerIndex pointer) {
  const ScreenState& sc = g.state.screen;
  switch (pointer) {
    case kSprite: return {sc.mouse.spriteDrawn, SpriteArea(sc.mouse.sprite)};
    case kCrosshair:
      return {sc.joystick.crosshairDrawn,
              CrosshairArea(CrosshairDrawPosition(sc.joystick.crosshair))};
    default: {
      const Angler who = MarkOwner(pointer);
      return {!MarkBlock(g, who).empty(), MarkArea(MarkPlace(g, who))};
    }
  }
}

bool Overlap(ScreenArea a, ScreenArea b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

void TakeOff(Game& g, PointerIndex pointer) {
  switch (pointer) {
    case kSprite: HideSprite(g); break;
    case kCrosshair: HideCrosshair(g); break;
    default: HideCursorMark(g, MarkOwner(pointer)); break;
  }
}

// Each where it was taken off.
void PutOn(Game& g, PointerIndex pointer) {
  const MouseState& m = g.state.screen.mouse;
  const Angler who = MarkOwner(pointer);
  switch (pointer) {
    case kSprite: DrawSprite(g, m.sprite.x, m.sprite.y, m.shape); break;
    case kCrosshair: DrawCrosshair(g); break;
    default: DrawCursorMarkAt(g, who, MarkPlace(g, who)); break;
  }
}

// The pointers on the screen, lowest first.
std::array<PointerIndex, kPointerCount> PointerPile(const Game& g) {
  std::array<PointerIndex, kPointerCount> pile = {kSprite, kCrosshair, kMainMark, kPartnerMark};
  const auto& drawnAt = g.buffers.pointerDrawnAt;
  std::sort(pile.begin(), pile.end(),
            [&](PointerIndex a, PointerIndex b) { return drawnAt[a] < drawnAt[b]; });
  return pile;
}

}  // namespace

LiftedPointers LiftPointersOver(Game& g, ScreenArea area) {
  LiftedPointers lifted;
  std::array<ScreenArea, kPointerCount> liftedAreas{};
  // From the lowest up: a pointer over one that comes off must come off
  // too, or that one's block would be put back over it.
  for (PointerIndex pointer : PointerPile(g)) {
    const PointerSpot spot = SpotOf(g, pointer);
    if (!spot.onScreen) continue;
    bool covered = Overlap(spot.area, area);
    for (int i = 0; i < lifted.count && !covered; ++i) covered = Overlap(spot.area, liftedAreas[i]);
    if (!covered) continue;
    liftedAreas[lifted.count] = spot.area;
    lifted.lowestFirst[lifted.count++] = pointer;
  }
  for (int i = lifted.count - 1; i >= 0; --i)
    TakeOff(g, static_cast<PointerIndex>(lifted.lowestFirst[i]));
  return lifted;
}

void TakeOffAllPointers(Game& g) {
  LiftPointersOver(g, {0, 0, kScreenWidth - 1, kScreenHeight - 1});
}

// The one drawn last lies on top and comes off first, so the other's block
// is not put back over it.
void TakeOffDevicePointers(Game& g) {
  const auto pile = PointerPile(g);
  for (auto pointer = pile.rbegin(); pointer != pile.rend(); ++pointer)
    if (*pointer == kSprite || *pointer == kCrosshair) TakeOff(g, *pointer);
}

void PutBackPointers(Game& g, const LiftedPointers& lifted) {
  for (int i = 0; i < lifted.count; ++i) PutOn(g, static_cast<PointerIndex>(lifted.lowestFirst[i]));
}

}  // namespace tw
