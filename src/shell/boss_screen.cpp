// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/boss_screen.h"

#include "boat/movement.h"
#include "boat/status_screen.h"
#include "lake/map_view.h"
#include "shell/side_panels.h"
#include "tournament/clock.h"
#include "tournament/weigh_in.h"
#include "ui/draw_kit.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

namespace {

constexpr int kWhite = 15;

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
  PutDevicePointersOn(g);
  DrawKeyboardMarks(g);
}

}  // namespace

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

}  // namespace tw
