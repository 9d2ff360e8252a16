// Part of Tarnwick, under the MIT licence (see LICENSE).
// The program block: start-up, the title, and the tournament's days.
#pragma once

#include "core/game.h"

namespace tw {

// Runs the game until it ends; returns the exit code.
int RunProgram(Game& g);

// The parts of the run, in their order.
void StartUp(Game& g);
void ShowTitleScreen(Game& g);
void StartFirstDay(Game& g);

}  // namespace tw
