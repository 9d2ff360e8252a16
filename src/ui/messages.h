// The message box in the top-left corner and the notes panels of the side
// panels: how the game talks to the players.
#pragma once

#include <initializer_list>
#include <string_view>

#include "shell/game.h"

namespace tw {

enum class WaitMode { Key, AnyInput, LongTimed, ShortTimed, Idle };

// Show MessageLines and wait as the mode says; a key read goes to LastKey.
void ShowMessage(Game& g, WaitMode mode);
// Set the message lines (the rest cleared) and show them.
void ShowMessage(Game& g, std::initializer_list<std::string_view> lines, WaitMode mode);
// The acting angler's notes panel.
void ShowNote(Game& g);
void ShowBigNote(Game& g);

// The beep of an unassigned key: 440 Hz for 250 ms.
void Beep(Game& g);

}  // namespace tw
