// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/help.h"

#include "ui/dot_text.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kBlack = 0, kCyan = 3, kWhite = 15;

constexpr int kRefX1 = 300, kRefY1 = 70, kRefX2 = 564, kRefY2 = 330;
constexpr int kLineStep = 7;

struct ReferenceLine {
  int x, y;
  const char* text;
};

// Positions inside the reference's viewport. The anchor's line names F7,
// as the printed card always did, though the key is F8; U, ALT-Z and the
// pointer keys are left off the card.
constexpr ReferenceLine kReferenceLines[] = {
    {4, 15, "ABOUT TARNWICK..............ALT-A"},
    {4, 22, "AERATOR.........................K"},
    {4, 29, "ANCHOR....................N or F7"},
    {4, 36, "CALIBRATE JOYSTICK........SHFT-F2"},
    {4, 43, "CHANGE TO NEW LAKE..........ALT-L"},
    {4, 50, "COMMAND REFERENCE.....F1 or ALT-C"},
    {4, 57, "CONTOUR MAP.....................M"},
    {4, 64, "FISH FORMULA....................F"},
    {4, 71, "LCD GRAPH ON/OFF......G or ALT-F1"},
    {4, 78, "LIFE JACKET...........J or ALT-F2"},
    {4, 85, "LIVEWELL STATUS...........L or F3"},
    {4, 92, "MOVE BOAT.........Q,W,E,A,D,Z,X,C"},
    {4, 99, "MOVE BOAT AHEAD.................+"},
    {4, 106, "MOVE BOAT BACK..................-"},
    {4, 113, "OUTBOARD ON/OFF.......O or ALT-F9"},
    {4, 120, "PADDLE................P or ALT-F3"},
    {4, 127, "QUIT GAME...................ALT-Q"},
    {4, 134, "ROTATE BOAT CCW......CTRL-LFT ARR"},
    {4, 141, "ROTATE BOAT CW.......CTRL-RGT ARR"},
    {4, 148, "SAVE GAME...................ALT-S"},
    {4, 155, "SCROLL SCREEN.....SHFT-ARROW ON NUMERIC"},
    {20, 162, "KEYPAD OR use 2,4,6 & 8 KEYS ON MAIN"},
    {20, 169, "KEYBOARD, UNSHIFTED"},
    {4, 176, "SELECT ROD................R or F9"},
    {4, 183, "SLOW DOWN.....................DEL"},
    {4, 190, "SOUND ON/OFF...................F4"},
    {4, 197, "SPEED UP......................INS"},
    {4, 204, "STATUS...............S or ALT-F10"},
    {4, 211, "TACKLE BOX...............B or F10"},
    {4, 218, "TROLLING MOTOR............T or F2"},
    {4, 225, "VIEW Tarnwick HONOR ROLL........V"},
    {4, 232, "WEATHER REPORT.............ALT-F4"},
    {4, 239, "WEIGH IN....................ALT-W"},
};
static_assert(kReferenceLines[1].y - kReferenceLines[0].y == kLineStep);

}  // namespace

void ShowCommandReference(Game& g) {
  Graphics& gfx = g.gfx;
  HideAllPointers(g);
  const Block under = gfx.getImage(kRefX1, kRefY1, kRefX2, kRefY2);
  const Graphics::Viewport viewport = gfx.getViewport();
  FramedBox(g, kRefX1, kRefY1, kRefX2, kRefY2, kCyan, kWhite);
  gfx.setViewport(kRefX1 + 4, kRefY1 + 4, kRefX2 - 4, kRefY2 - 4, true);

  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  WriteAt(gfx, 4, 1, kWhite, "Tarnwick Command Reference");
  for (const ReferenceLine& line : kReferenceLines)
    DrawDotText(g, line.x, line.y, kBlack, line.text);
  DrawDotText(g, 24, 250, kWhite,
              g.state.setup.mainUsesMouse ? "Click mouse button to exit" : "Any key to exit....");

  // The pointers are drawn on the whole screen, never inside the card's
  // viewport, so the viewport goes back before they come out.
  gfx.setViewport(viewport.x1, viewport.y1, viewport.x2, viewport.y2, viewport.clip);
  DrawAllPointers(g);
  WaitForInput(g);
  HideAllPointers(g);
  gfx.putImage(kRefX1, kRefY1, under, kCopyPut);
  DrawAllPointers(g);
}

}  // namespace tw
