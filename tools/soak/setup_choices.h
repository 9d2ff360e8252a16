// Part of Tarnwick, under the MIT licence (see LICENSE).
// The soak player's way through the setup screen and the entry form: the
// choices it makes (lake, devices, skill) and the script lines that make
// them, by keys or by clicks, in an order the screen accepts.
#pragma once

#include <string>
#include <vector>

#include "core/game_state.h"
#include "soak/dice.h"

namespace tw::soak {

struct SetupChoices {
  int lake = 1;  // position in the lake list
  bool mainOnKeyboard = false;
  PartnerDevice partner = PartnerDevice::Keyboard;
  int skill = 0;  // the place in the skill list: novice 0 to professional 2, practice 3
};

// What the screen shows first in a game directory without a choices file.
SetupChoices StartingChoices();
// The screen's choices as the game holds them now.
SetupChoices CurrentChoices(const GameState& s);
// A choice of everything the screen offers; the joystick only when one is
// plugged in, and never the keyboard for both players.
SetupChoices RandomChoices(Dice& dice, int lakeCount, bool joystickPlugged);

// The lines that take the screen from one set of choices to another and
// leave it with OK, or with SAVE (which also writes the choices file). With
// a saved game on offer the lake list has one more entry, so lakes are then
// chosen by clicking.
std::vector<std::string> SetupScreenLines(Dice& dice, const SetupChoices& from,
                                          const SetupChoices& to, int lakeCount,
                                          bool restoreOffered, bool save);
// A click on the "RESTORE saved game" entry, then OK.
std::vector<std::string> RestoreLines();

// The entry form: a name (or Enter for the default) for each player, then
// the key that launches the boat.
std::vector<std::string> EntryFormLines(Dice& dice, bool twoPlayers);
std::string RandomName(Dice& dice);

}  // namespace tw::soak
