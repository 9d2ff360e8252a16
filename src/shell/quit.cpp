// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/quit.h"

#include <cctype>

#include "ui/input.h"
#include "ui/messages.h"
#include "ui/pointers.h"
#include "ui/tune_player.h"

namespace tw {

namespace {

// The question in the game's own colours, whatever is on the screen: the
// title picture brings colours of its own, in which the box would read dark
// blue on crimson. A No puts the colours and the pointers back as they were,
// so the picture under the question comes back unchanged.
bool AnsweredYes(Game& g) {
  Graphics& gfx = g.gfx;
  const Graphics::PaletteState colours = gfx.paletteState();
  const HiddenPointers pointers = HideDevicePointers(g);
  gfx.setAllPalette(kStandardPalette);
  gfx.setBkColor(colours.bkColour);
  PadScreenScope question(g, PadScreen::Question);  // A yes, B no
  ShowMessage(g, {"Are you sure you want to QUIT? <Y/N>"}, WaitMode::Key);
  if (std::toupper(g.state.screen.lastKey) == 'Y') return true;
  // The box puts the pointers of the game's devices back itself; only those
  // that were up before the question stay.
  HideDevicePointers(g);
  gfx.setPaletteState(colours);
  RestoreDevicePointers(g, pointers);
  return false;
}

}  // namespace

void ConfirmQuit(Game& g) {
  // After the last weigh-in the players have already said they are done.
  if (!g.state.tournament.weighedIn && !AnsweredYes(g)) return;
  PlayTune(g, kStopTune, 1);
  g.platform.speaker.silence();
  g.platform.leaveGraphics();
  g.platform.consoleWrite("                   Be a sport! Support CATCH & RELEASE!\n\n");
  throw ProgramExit{0};
}

void InstallShellHooks(Game& g) { g.shell.confirmQuit = ConfirmQuit; }

}  // namespace tw
