// Part of Tarnwick, under the MIT licence (see LICENSE).
// The about box: what the game is and who made it.
#pragma once

#include <array>
#include <string_view>

#include "core/game.h"

namespace tw {

// The about box's body, one line every 10 pixels below its title.
constexpr int kAboutLines = 22;
extern const std::array<std::string_view, kAboutLines> kAboutText;
// The about box, until a key, a mouse button or a joystick button; the
// press that closes it starts no command afterwards.
void ShowAbout(Game& g);

}  // namespace tw
