// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "lake/contour_map.h"

#include <string>

#include "tournament/clock.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kBlack = 0, kLightGreen = 10, kYellow = 14, kWhite = 15;

constexpr int kPanelX1 = 5, kPanelY1 = 10, kPanelX2 = 315, kPanelY2 = 160;
constexpr int kCentreX = 155;
constexpr int kBlinkOnMs = 200, kBlinkOffMs = 50;
constexpr int kViewingSeconds = 15;

// One cell's square: 5 x 5 pixels, 4 apart, so neighbours share an edge.
void DrawCellSquare(Graphics& gfx, int column, int row, int colour) {
  const int x = 10 + 4 * column, y = 15 + 4 * row;
  gfx.setFillStyle(kSolidFill, colour);
  gfx.bar(x, y, x + 4, y + 4);
}

void DrawLake(Game& g) {
  const LakeState& lake = g.state.lake;
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c)
      DrawCellSquare(g.gfx, c, r, DepthColour(lake.depthGrid[c][r]));
}

// The caption stays inside the panel's frame (x 8..312), so that putting
// the saved block back leaves nothing of it behind: a long lake name goes
// without "Contour Map of ".
std::string MapCaption(const std::string& lakeName) {
  constexpr size_t kMostCharacters = (kCentreX - 9) * 2 / 8;  // 36 characters of 8 pixels
  std::string caption = "Contour Map of " + lakeName;
  if (caption.size() > kMostCharacters) caption = lakeName.substr(0, kMostCharacters);
  return caption;
}

void DrawCaptions(Game& g) {
  Graphics& gfx = g.gfx;
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setColor(kWhite);
  gfx.setTextJustify(kCenterText, kVCenterText);
  gfx.outTextXY(kCentreX, 142, MapCaption(g.state.lake.lakeName.str()));
  gfx.outTextXY(kCentreX, 152, "Press any key to continue...");
  gfx.setTextJustify(kLeftText, kTopText);
}

// The main player's mouse, read while the map is up: its shape follows it
// and a pressed button closes the map.
bool MouseButtonDown(Game& g) {
  if (!g.state.setup.mainUsesMouse) return false;
  MouseState& m = g.state.screen.mouse;
  const MouseReading r = g.platform.mouseRead();
  m.buttonsNow = r.buttons;
  m.read = {r.x, r.y};
  m.shape = MouseShapeAt(r.x);
  return m.buttonsNow != 0;
}

// The boat in light green and the flag in yellow, then both dark, until a
// key or a mouse button. The flag is drawn second, so it wins the pixel the
// two squares share when the boat lies beside it.
void BlinkBoatAndFlag(Game& g) {
  GameState& s = g.state;
  while (!g.platform.keyPressed() && !MouseButtonDown(g)) {
    DrawCellSquare(g.gfx, s.boat.column, s.boat.row, kLightGreen);
    DrawCellSquare(g.gfx, s.lake.flagColumn, s.lake.flagRow, kYellow);
    g.platform.delay(kBlinkOnMs);
    DrawCellSquare(g.gfx, s.boat.column, s.boat.row, kBlack);
    DrawCellSquare(g.gfx, s.lake.flagColumn, s.lake.flagRow, kBlack);
    g.platform.delay(kBlinkOffMs);
    IdleForInput(g, 0);  // lets input in, and a closing window ask its question
  }
}

}  // namespace

// Cells 15 to 20 feet deep have a blue of their own, the deepest water on
// the map.
int DepthColour(int depth) {
  if (depth <= 0) return 6;   // brown: dry land
  if (depth <= 3) return 11;  // light cyan
  if (depth <= 6) return 3;   // cyan
  if (depth <= 9) return 2;   // green
  if (depth <= 14) return 9;  // light blue
  return 1;                   // dark blue
}

void ShowContourMap(Game& g) {
  GameState& s = g.state;
  Graphics& gfx = g.gfx;
  const Block under = gfx.getImage(kPanelX1, kPanelY1, kPanelX2, kPanelY2);
  FramedBox(g, kPanelX1, kPanelY1, kPanelX2, kPanelY2, kBlack, kYellow);
  DrawLake(g);
  DrawCaptions(g);

  AwaitPointerRelease(g);  // the map is up while the opening click is held
  BlinkBoatAndFlag(g);

  FlushKeyboard(g);
  gfx.putImage(kPanelX1, kPanelY1, under, kCopyPut);
  gfx.setLineStyle(kSolidLine, 0, 1);
  s.screen.lastKey = 0;
  // The click that closed the map is not a cast on the map beneath it.
  s.screen.mouse.buttonsBefore = s.screen.mouse.buttonsNow;

  ChargeBothAnglers(g, kViewingSeconds);
}

}  // namespace tw
