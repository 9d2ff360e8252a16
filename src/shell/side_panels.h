// Part of Tarnwick, under the MIT licence (see LICENSE).
// The side panels around the map: the main player's on the left with the
// mouse buttons, the partner's on the right with the joystick buttons and the
// depth finder's bezel; their notes boxes; the highlighted indicators, the
// hot-key letters and the labels of the top status bar.
#pragma once

#include <string>
#include <string_view>

#include "core/game.h"

namespace tw {

// The depth finder's bezel, drawn in the right panel when the file is there.
inline constexpr const char* kBezelFile = "tklcd.pic";
// The panel's picture is some 5 KB.
inline constexpr size_t kBezelFileLimit = 64 * 1024;
inline constexpr int kBezelX = 538, kBezelY = 100;

// The name as the panel shows it: cut to 13 characters, and a name that is
// still longer than 12 and holds a space shows only its first word.
std::string PanelName(std::string_view name);

// The bezel read from its file and drawn, with its ON and OFF buttons; a
// file that is there but cannot be used ends the program. Without the file
// neither is drawn and the function says so, as the game goes on without
// them.
bool DrawBezel(Game& g);

// Both panels with their names, labels and notes boxes, the bezel and its ON
// and OFF buttons. A one-player game names the partner "NO PARTNER".
void DrawSidePanels(Game& g);
// The top bar's labels, the yellow bars behind whatever is switched on in
// the left panel, and the hot-key letters of whoever owns the keyboard.
void DrawPanelIndicators(Game& g);

// The bottom status line: skill, lake and day.
void DrawStatusLine(Game& g);

}  // namespace tw
