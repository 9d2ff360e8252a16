// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/program.h"

#include "boat/propulsion.h"
#include "boat/status_screen.h"
#include "lake/depth_model.h"
#include "lake/lake_files.h"
#include "lake/map_view.h"
#include "lake/pictures.h"
#include "shell/day.h"
#include "shell/entry.h"
#include "shell/main_loop.h"
#include "shell/quit.h"
#include "shell/setup_screen.h"
#include "shell/side_panels.h"
#include "tournament/clock.h"
#include "tournament/honor_rolls.h"
#include "ui/input.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

void PutPlayersIntoField(Game& g) {
  GameState& s = g.state;
  s.field.totals[kMainPlayerSlot] = s.angler(Angler::Main).tournamentTotal;
  s.field.totals[kPartnerSlot] = s.angler(Angler::Partner).tournamentTotal;
  s.field.roster[kMainPlayerSlot] = s.angler(Angler::Main).name;
  if (!s.setup.noPartner) s.field.roster[kPartnerSlot] = s.angler(Angler::Partner).name;
}

// The way out of the program, whichever it takes: the tune player comes off
// the timer tick (it must not outlive the game it plays for), the speaker
// goes quiet and graphics are left.
struct ExitProcedure {
  Game& g;
  ~ExitProcedure() {
    UnhookTunePlayer(g);
    g.platform.speaker.silence();
    g.platform.leaveGraphics();
  }
};

}  // namespace

void ShowTitleScreen(Game& g) {
  Graphics& gfx = g.gfx;
  gfx.setColor(15);
  gfx.setTextStyle(kTriplexFont, 0, 2);
  gfx.outTextXY(300, 55, "Version 1.1");
  gfx.setTextStyle(kDefaultFont, 0, 1);
  ReadKey(g);  // any key; it is not used
}

void StartUp(Game& g) {
  GameState& s = g.state;
  // The platform is up when the game starts: graphics, keyboard, mouse and
  // printer belong to it. The tune player and the joystick's start values
  // are the game's.
  InitTunePlayer(g);
  s.screen.joystick = JoystickState{};
  SetInitialSetupValues(s);

  g.gfx.graphDefaults();

  PrepareHonorRollFiles(g);
  s.lake.mapFileName = "";
  s.setup.lakeNumber = "1";
  ShowTitlePicture(g);
  ReadSetupChoices(g);

  g.Reseed();
  s.screen.maxX = g.gfx.getMaxX();
  s.screen.maxY = g.gfx.getMaxY();
  g.platform.speaker.silence();

  SetStartValues(s);
  ShowTitleScreen(g);

  g.gfx.clearDevice();
  g.gfx.setColor(15);
  g.gfx.outTextXY(30, 175, "Please wait while the lakes are stocked with LUNKER bass...");
  g.gfx.setAllPalette(kStandardPalette);

  LoadTilePictures(g);
  RunFirstEntry(g);
  // A restored field stands as it was saved (sorted, the players in their
  // places); writing them into the last two slots would show them twice.
  if (!s.setup.restoredGame) PutPlayersIntoField(g);

  g.platform.delay(2000);
  g.gfx.setBkColor(1);
  for (Block& b : g.buffers.castPictures) b.assign(Graphics::imageSize(0, 0, 15, 15), 0);
}

void StartFirstDay(Game& g) {
  GameState& s = g.state;
  if (!s.setup.restoredGame) s.tournament.dayNumber = 1;
  ShowDayTitle(g);
  ComputeDepthModel(g);
  ConsumeStep(g);
  LocateWeighInFlag(g);
  s.screen.mouse.spriteDrawn = false;
  g.gfx.setBkColor(0);
  DrawSidePanels(g);
  s.tournament.redrawReadouts = true;
  if (s.setup.restoredGame) {
    // The view opens on the flag; a boat saved far from it must still be
    // on the screen.
    BringBoatIntoView(g);
    ResumeRestoredGame(g);
    return;
  }
  DrawMapArea(g);
  s.screen.soundOn = true;
  DayReset(g);
}

int RunProgram(Game& g) {
  InstallShellHooks(g);
  ExitProcedure exitProcedure{g};
  try {
    StartUp(g);
    StartFirstDay(g);
    for (;;) {
      RunMainLoop(g);
      DayEnd(g);
    }
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace tw
