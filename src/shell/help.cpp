#include "shell/help.h"

#include <cctype>

#include "boat/movement.h"
#include "boat/status_screen.h"
#include "lake/map_view.h"
#include "shell/pointers.h"
#include "shell/side_panels.h"
#include "tournament/clock.h"
#include "tournament/weigh_in.h"
#include "ui/dot_text.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/messages.h"

namespace tw {

namespace {

constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kLightGrey = 7, kWhite = 15;
constexpr int kInputPollMs = 20;

// ---- command reference ----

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

// ---- about box ----

constexpr int kAboutX1 = 1, kAboutY1 = 0, kAboutX2 = 318, kAboutY2 = 260;
constexpr int kAboutTextX = 10, kAboutFirstY = 15, kAboutStep = 10;

// Until a key (kept upper-cased in LastKey), a mouse button or a joystick
// button; the sprite follows the mouse meanwhile.
void WaitForAboutInput(Game& g) {
  GameState& s = g.state;
  MouseState& m = s.screen.mouse;
  for (;;) {
    if (g.platform.keyPressed()) {
      s.screen.lastKey = static_cast<uint8_t>(std::toupper(ReadKey(g)));
      return;
    }
    if (s.setup.mainUsesMouse) {
      const MouseReading r = g.platform.mouseRead();
      m.buttonsNow = r.buttons;
      m.read = {r.x, r.y};
      if (r.x != m.sprite.x || r.y != m.sprite.y)
        MoveSprite(g, r.x, r.y, m.sprite.x, m.sprite.y, kArrowShape);
      if (m.buttonsNow != 0) return;
    }
    if (s.setup.partnerUsesJoystick) {
      PollJoystick(g);
      if (s.screen.joystick.buttonsNow != 0) return;
    }
    IdleForInput(g, kInputPollMs);
  }
}

// The buttons held now count as already seen, so the main loop takes the
// press that closed a screen for no command of its own.
void TakeButtonsAsSeen(Game& g) {
  ScreenState& sc = g.state.screen;
  if (g.state.setup.mainUsesMouse)
    sc.mouse.buttonsNow = sc.mouse.buttonsBefore = g.platform.mouseRead().buttons;
  if (g.state.setup.partnerUsesJoystick)
    sc.joystick.buttonsNow = sc.joystick.buttonsBefore = g.platform.joystickButtons();
}

// ---- boss screen ----

// clang-format off
constexpr const char* kDirectoryListing[] = {
    "COMMAND    COM     14380    10-10-87  11:31a",
    "SYSTCHK    EXE      4155     2-10-86   1:17p",
    "TIKLER     EXE     25218     8-10-89  10:55p",
    "COMEVENT            1220     8-17-89   9:35a",
    "LETTERS    TXT     64555    11-06-88  12:11p",
};
// clang-format on

// The game screen as a day shows it, after the listing covered it all.
void RedrawGameScreen(Game& g) {
  GameState& s = g.state;
  // What the listing covered of the pointers goes with it.
  HideAllPointers(g);
  s.tournament.redrawReadouts = true;
  DrawSidePanels(g);
  // The panels put the sprite back on over what is still the listing; it
  // comes back once the map under it has been drawn.
  HideSprite(g);
  DrawPanelIndicators(g);
  DrawStatusLine(g);
  DrawMapArea(g);
  DrawReadouts(g);
  DrawDepthGraph(g);
  DrawSoundIndicator(g);
  ArriveInCell(g);
  ShowNote(g);
  if (s.setup.mainUsesMouse && !s.screen.mouse.spriteDrawn)
    DrawSprite(g, s.screen.mouse.sprite.x, s.screen.mouse.sprite.y, s.screen.mouse.shape);
  if (s.setup.partnerUsesJoystick && !s.screen.joystick.crosshairDrawn) DrawCrosshair(g);
  DrawKeyboardMarks(g);
}

}  // namespace

const std::array<std::string_view, kAboutLines> kAboutText = {
    "Tarnwick is a bass-fishing",
    "tournament game. One angler fishes",
    "alone, or two share one boat. Each",
    "of the three days gives every",
    "angler six hours of fishing time;",
    "every cast, move and look into the",
    "tackle box costs some of it. Land",
    "the heaviest bass, keep them alive",
    "in the livewell, and weigh in at",
    "the flag before your time runs out.",
    "",
    "Written by the Tarnwick developers.",
    "",
    "The large lettering is the Hershey",
    "Roman Triplex font, from the fonts",
    "digitised by Dr. A. V. Hershey at",
    "the U.S. National Bureau of",
    "Standards.",
    "",
    "For help press F1 or ALT-C for the",
    "command reference; the setup screen",
    "prints the full manual, tkman.doc.",
};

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

void ShowAbout(Game& g) {
  GameState& s = g.state;
  Graphics& gfx = g.gfx;
  HideAllPointers(g);
  const Block under = gfx.getImage(kAboutX1, kAboutY1, kAboutX2, kAboutY2);
  FramedBox(g, kAboutX1, kAboutY1, kAboutX2, kAboutY2, kLightGrey, kBlue);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  WriteAt(gfx, 10, 5, kRed, "About Tarnwick....");
  for (int i = 0; i < kAboutLines; ++i)
    WriteAt(gfx, kAboutTextX, kAboutFirstY + kAboutStep * i, kBlue, kAboutText[i]);
  WriteAt(gfx, 10, 245, kRed, "Press any key to continue...");

  DrawAllPointers(g);
  FlushKeyboard(g);
  AwaitPointerRelease(g);  // also clears the button states
  s.screen.lastKey = 0;
  WaitForAboutInput(g);

  HideAllPointers(g);
  gfx.putImage(kAboutX1, kAboutY1, under, kCopyPut);
  DrawAllPointers(g);
  FlushKeyboard(g);
  TakeButtonsAsSeen(g);
}

void ShowBossScreen(Game& g) {
  GameState& s = g.state;
  Graphics& gfx = g.gfx;
  HideSprite(g);
  HideCrosshair(g);

  gfx.setBkColor(0);
  gfx.clearDevice();
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  WriteAt(gfx, 5, 5, kWhite, "Volume in drive A has no label");
  WriteAt(gfx, 5, 15, kWhite, "Directory of A:");
  int y = 35;
  for (const char* line : kDirectoryListing) {
    WriteAt(gfx, 5, y, kWhite, line);
    y += 10;
  }
  WriteAt(gfx, 5, 95, kWhite, "C:>");

  ReadKey(g);  // whatever it is, it only brings the game back
  if (s.setup.mainUsesMouse)
    DrawSprite(g, s.screen.mouse.sprite.x, s.screen.mouse.sprite.y, kArrowShape);
  if (s.setup.partnerUsesJoystick) DrawCrosshair(g);
}

void BossScreen(Game& g) {
  ShowBossScreen(g);
  RedrawGameScreen(g);
}

void ShowTwoDeviceRule(Game& g) {
  ShowMessage(g,
              {"Tarnwick requires TWO methods of input to play in the",
               "two player mode. You have tried to select the KEYBOARD",
               "for both players. Please choose either the mouse or the",
               "joystick for one of the players or select NONE for",
               "player #2. If you don't have either a mouse or joystick,",
               "you will have to play in single player mode. Press any key"},
              WaitMode::Key);
  if (g.platform.keyPressed()) ReadKey(g);
  g.state.screen.lastKey = 0;
}

}  // namespace tw
