// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "ui/draw_kit.h"

namespace tw {

namespace {

enum Side { kLeft, kTop, kRight, kBottom };
enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };

// The two shadow sides meet at the black corner and the two light sides at the grey one. Type 2,
// for example, has its shadow at the bottom and right, so its black corner is the bottom right. A
// new type must keep this pairing.
struct BevelType {
  Side light[2];
  Side shadow[2];
  Corner black;  // the corner whose diagonal is drawn in black
  Corner grey;   // and the one drawn in light grey
};

// Types 1..4; type 0 has no bevel.
constexpr BevelType kBevelTypes[4] = {
    {{kLeft, kBottom}, {kTop, kRight}, kTopRight, kBottomLeft},
    {{kLeft, kTop}, {kBottom, kRight}, kBottomRight, kTopLeft},
    {{kRight, kBottom}, {kTop, kLeft}, kTopLeft, kBottomRight},
    {{kRight, kTop}, {kBottom, kLeft}, kBottomLeft, kTopRight},
};

struct Box {
  int x1, y1, x2, y2;
};

// Ring k lies k pixels outside the box, and ring 0 is the box's own edge. With x1 = 10 and k = 2
// the left side is drawn at x = 8, reaching 2 pixels past the box at both ends so that the ring's
// sides join.
void DrawSide(Graphics& gfx, const Box& b, int k, Side side) {
  const int x1 = b.x1 - k, y1 = b.y1 - k, x2 = b.x2 + k, y2 = b.y2 + k;
  switch (side) {
    case kLeft: gfx.line(x1, y1, x1, y2); break;
    case kTop: gfx.line(x1, y1, x2, y1); break;
    case kRight: gfx.line(x2, y1, x2, y2); break;
    case kBottom: gfx.line(x1, y2, x2, y2); break;
  }
}

// The rings from the inside out: first every light side, then every shadow
// side, so the shadow wins where the two meet.
void DrawBevelRings(Graphics& gfx, const Box& b, const BevelType& t, int depth, int light,
                    int shadow) {
  gfx.setColor(light);
  for (int k = 0; k <= depth; ++k)
    for (Side s : t.light) DrawSide(gfx, b, k, s);
  gfx.setColor(shadow);
  for (int k = 0; k <= depth; ++k)
    for (Side s : t.shadow) DrawSide(gfx, b, k, s);
}

// Runs outwards from the box's corner, one pixel a ring, through the corner pixel of rings 0 to
// depth. From a top right corner at (50, 10) with depth 2 it ends at (52, 8).
void DrawCornerLine(Graphics& gfx, const Box& b, Corner c, int depth) {
  const bool left = c == kTopLeft || c == kBottomLeft;
  const bool top = c == kTopLeft || c == kTopRight;
  const int x = left ? b.x1 : b.x2, y = top ? b.y1 : b.y2;
  gfx.line(x, y, left ? x - depth : x + depth, top ? y - depth : y + depth);
}

// Comes after the rings, which would otherwise paint over the diagonals.
void DrawCornerLines(Graphics& gfx, const Box& b, const BevelType& t, int depth) {
  gfx.setColor(0);
  DrawCornerLine(gfx, b, t.black, depth);
  gfx.setColor(7);
  DrawCornerLine(gfx, b, t.grey, depth);
}

// Null for type 0 and for numbers outside 1..4; callers then skip the bevel.
const BevelType* BevelOf(int type) {
  return type >= 1 && type <= 4 ? &kBevelTypes[type - 1] : nullptr;
}

}  // namespace

// Unlike DrawButton, leaves the frame colour as the drawing colour.
void FramedBox(Game& g, int x1, int y1, int x2, int y2, int fill, int frame) {
  g.gfx.setFillStyle(kSolidFill, fill);
  g.gfx.bar(x1, y1, x2, y2);
  g.gfx.setColor(frame);
  g.gfx.rectangle(x1 + 3, y1 + 2, x2 - 3, y2 - 2);
}

void DrawButton(Game& g, int x1, int y1, int x2, int y2, int face, int type, int depth, int light,
                int shadow) {
  Graphics& gfx = g.gfx;
  const int colour = gfx.getColor();
  gfx.setFillStyle(kSolidFill, face);
  gfx.bar(x1, y1, x2, y2);
  if (const BevelType* t = BevelOf(type)) {
    const Box b{x1, y1, x2, y2};
    DrawBevelRings(gfx, b, *t, depth, light, shadow);
    DrawCornerLines(gfx, b, *t, depth);
  }
  gfx.setColor(colour);
}

void PressButton(Game& g, int x1, int y1, int x2, int y2, int type, int depth, int colour) {
  Graphics& gfx = g.gfx;
  const int caller = gfx.getColor();
  const BevelType* t = BevelOf(type);
  const Box b{x1, y1, x2, y2};
  // One colour for both light and shadow flattens the bevel; the rings also cover the corner
  // diagonals.
  if (t) DrawBevelRings(gfx, b, *t, depth, colour, colour);
  g.platform.delay(150);
  if (t) {
    // The bevel returns in 15 and 8, whatever colours the button was first drawn with.
    DrawBevelRings(gfx, b, *t, depth, 15, 8);
    DrawCornerLines(gfx, b, *t, depth);
  }
  gfx.setColor(caller);
}

void ButtonLabel(Game& g, int x1, int y1, int x2, int y2, int colour, std::string_view text) {
  Graphics& gfx = g.gfx;
  const int caller = gfx.getColor();
  gfx.setColor(colour);
  gfx.setTextJustify(kCenterText, kVCenterText);
  gfx.outTextXY(x1 + (x2 - x1) / 2, y1 + (y2 - y1) / 2, text);
  gfx.setTextJustify(kLeftText, kVCenterText);
  gfx.setColor(caller);
}

void WriteAt(Graphics& gfx, int x, int y, int colour, std::string_view text) {
  gfx.setColor(colour);
  gfx.outTextXY(x, y, text);
}

void DrawChoiceRow(Graphics& gfx, const ChoiceRow& row, bool on) {
  // Repainting the whole row wipes the previous choice's yellow bar, so a toggle needs only
  // another call.
  gfx.setFillStyle(kSolidFill, 7);
  gfx.bar(row.x1, row.y1, row.x2, row.y2);
  gfx.setFillStyle(kSolidFill, 14);
  if (on)
    gfx.bar(row.onX1, row.y1, row.onX2, row.y2);
  else
    gfx.bar(row.offX1, row.y1, row.offX2, row.y2);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  // The label goes last because the bars would cover it.
  WriteAt(gfx, row.labelX, row.labelY, 0, row.label);
}

}  // namespace tw
