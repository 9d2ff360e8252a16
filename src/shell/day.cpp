// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "shell/day.h"

#include <cctype>

#include "boat/movement.h"
#include "boat/propulsion.h"
#include "boat/status_screen.h"
#include "fishing/rod_box.h"
#include "fishing/strike.h"
#include "fishing/tackle_box.h"
#include "lake/boat_start.h"
#include "lake/depth_model.h"
#include "lake/lake_files.h"
#include "lake/map_view.h"
#include "lake/weather.h"
#include "shell/entry.h"
#include "shell/quit.h"
#include "shell/side_panels.h"
#include "tournament/clock.h"
#include "tournament/standings.h"
#include "tournament/weigh_in.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

// Carries the game from one fishing day to the next and from one tournament to another. DayEnd
// counts the finished day and hands over to NextDaySequence or EndTournament, and a newly chosen
// lake enters through ChangeOfLake. These paths meet in DayReset, which works on a screen whose
// side panels and map are already drawn. A restored game goes through ResumeRestoredGame instead,
// which redraws the saved state rather than resetting it.
const char* const kReadyNote =
    "  READY TO    SHOVE OFF! Once the first cast is made or the boat is moved, the tournament "
    "clock starts.";

void DayReset(Game& g) {
  GameState& s = g.state;
  DrawSoundIndicator(g);
  DrawStatusLine(g);

  ResetDayState(s);  // sets ClockStopped first
  PlaceBoatAtFlag(g);
  s.boat.heading = Heading::North;
  s.boat.lcdOn = true;
  s.boat.aeratorText = "OFF";

  ResetRodBox(g);
  ResetTackleBox(g);
  StockLake(g);
  ChooseWeather(g);
  FlushKeyboard(g);
  DrawPanelIndicators(g);
  DrawReadouts(g);

  ConsumeStep(g);  // the depth finder is on: its 2 units are used
  ToggleLcd(g);    // and it goes off again; not charged while the clock is stopped

  s.screen.lastKey = 0;
  ArriveInCell(g);

  // With both masks at zero, PollJoystickCommand sees no change until a poll reads a pressed
  // button.
  s.screen.joystick.buttonsBefore = 0;
  s.screen.joystick.buttonsNow = 0;
  s.screen.actorMain = true;
  s.screen.actorPartner = false;
  s.screen.noteText = kReadyNote;
  ShowNote(g);

  PointersToBoat(g);
  DrawKeyboardMarks(g);
  if (s.setup.partnerUsesJoystick && !s.screen.joystick.crosshairDrawn) DrawCrosshair(g);
  // RunMainLoop stops as soon as this flag is set, so leaving it on after a time-out would end the
  // new day before its first pass.
  s.tournament.dayOver = false;
}

void NextDaySequence(Game& g) {
  g.gfx.setBkColor(1);
  ShowDayTitle(g);
  g.platform.delay(1000);
  DrawSidePanels(g);
  LocateWeighInFlag(g);
  DrawMapArea(g);
  g.gfx.setBkColor(0);
  DayReset(g);
}

void EndTournament(Game& g) {
  PadScreenScope questions(g, PadScreen::Question);  // A yes, B no
  ShowMessage(g, {"Would you like to see the entire field standings? "}, WaitMode::Key);
  if (std::toupper(g.state.screen.lastKey) == 'Y') ShowFieldStandings(g);
  ShowMessage(g, {"Would you like to fish again? "}, WaitMode::Key);
  // A key other than Y or y leads to ConfirmQuit. If that returns, play goes on into a new
  // tournament, just as after a yes.
  if (std::toupper(g.state.screen.lastKey) != 'Y') ConfirmQuit(g);
  g.state.tournament.dayNumber = 1;
  ClearTournamentTotals(g.state);
  NextDaySequence(g);
}

void DayEnd(Game& g) {
  g.state.tournament.dayNumber += 1;
  g.state.tournament.redrawReadouts = true;
  // The count is already raised here: finishing day 2 gives 3 and another day, finishing day 3
  // gives 4 and the end.
  if (g.state.tournament.dayNumber <= 3)
    NextDaySequence(g);
  else
    EndTournament(g);
}

void ResumeRestoredGame(Game& g) {
  GameState& s = g.state;
  DrawMapArea(g);
  // Cleared once used, so a later ChangeOfLake takes its restore branch only if ChangeLake sets
  // the flag again.
  s.setup.restoredGame = false;
  DrawSoundIndicator(g);
  DrawPanelIndicators(g);
  DrawReadouts(g);
  DrawDepthGraph(g);
  ConsumeStep(g);
  DrawStatusLine(g);
  ArriveInCell(g);
  DrawKeyboardMarks(g);
}

void ChangeOfLake(Game& g) {
  ChangeLake(g);
  g.state.tournament.redrawReadouts = true;
  if (g.state.setup.restoredGame) {
    ShowDayTitle(g);
    DrawSidePanels(g);
    // The map is drawn by the resumption itself; the view stays as saved.
    ResumeRestoredGame(g);
    return;
  }
  g.state.tournament.dayNumber = 1;
  ClearTournamentTotals(g.state);
  g.gfx.clearDevice();
  ShowDayTitle(g);
  ComputeDepthModel(g);
  LocateWeighInFlag(g);
  DrawSidePanels(g);
  DrawMapArea(g);
  DayReset(g);
}

}  // namespace tw
