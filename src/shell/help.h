// Help, about and the boss screen, and the setup screen's refusal to give
// the keyboard to both players.
#pragma once

#include <array>
#include <string_view>

#include "shell/game.h"

namespace tw {

// The command reference: every key of the game in the small dot font, until
// a key, a mouse click or a joystick button.
void ShowCommandReference(Game& g);

// The about box's body, one line every 10 pixels below its title.
constexpr int kAboutLines = 22;
extern const std::array<std::string_view, kAboutLines> kAboutText;
// The about box, until a key, a mouse button or a joystick button; the
// press that closes it starts no command afterwards.
void ShowAbout(Game& g);

// The boss screen alone: a plain directory listing until a key is pressed.
// The setup screen draws itself again afterwards.
void ShowBossScreen(Game& g);
// The boss screen in play, then the whole game screen drawn again,
// including the boat's arrival in its cell once more.
void BossScreen(Game& g);

// Both players cannot play on the keyboard: the message the setup screen
// shows when that is asked for.
void ShowTwoDeviceRule(Game& g);

}  // namespace tw
