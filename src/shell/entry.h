// Part of Tarnwick, under the MIT licence (see LICENSE).
// Lake choice, the entry form and the partner's entry.
#pragma once

#include <string>

#include "core/game.h"

namespace tw {

// Setup screen, lake load, honor rolls and entry form of the first start;
// RestoredGame is set when the players restored the saved game instead.
void RunFirstEntry(Game& g);
// ALT-L: setup screen, lake reload and the partner's entry when a partner
// joins now; may restore the saved game.
void ChangeLake(Game& g);

// The tournament entry form: both names, and the drift flag by skill.
void RunEntryForm(Game& g);
// The panel that enters a partner who joins after a one-player start.
void RunPartnerEntry(Game& g);

// One line of text typed at the current position in the default font, at
// most maxLength characters, ended by Enter. The cursor is left drawn; the
// caller erases it with EraseTextCursor.
std::string ReadTextInput(Game& g, size_t maxLength);
void EraseTextCursor(Game& g);

}  // namespace tw
