// Part of Tarnwick, under the MIT licence (see LICENSE).
// The tackle box: a drawer, then one of its baits, then one of its colours
// rigged on the rod in hand. Its way of choosing a row with the keys or the
// angler's pointer is shared with the rod box.
#pragma once

#include <functional>
#include <vector>

#include "core/game.h"
#include "ui/input.h"

namespace tw {

// Choose a bait and a colour for the rod in hand.
void TackleBox(Game& g, Angler who);
// The tackle box at the start of a day: the first bait of the first drawer.
void ResetTackleBox(Game& g);

// --- What the rod box and the tackle box share -------------------------------

// Fill and text colour of a row.
struct RowColours {
  int fill, text;
};
constexpr RowColours kHighlightFill{5, 15};
constexpr RowColours kPlainFill{7, 1};
constexpr int kBoxFill = 7, kBoxFrame = 1, kBoxText = 1, kBoxHint = 4;

// A list of rows worked with the arrow keys and the acting angler's pointer
// (the main player's mouse, the partner's joystick).
struct RowPicker {
  int keyRows = 0;                   // Up and Down run through 1..keyRows, wrapping round
  std::vector<HitRect> pointerRows;  // row n's rectangle for the pointer
  std::function<void(int row, RowColours colours)> drawRow;
};

// Runs until ENTER, ESC, the right mouse button, the joystick's second button
// or a joystick press outside every row; `row` follows the choice. LastKey is
// ESC (27) when the list was left with ESC and ENTER (13) otherwise.
void PickRow(Game& g, Angler who, const RowPicker& picker, int& row);

// The device pointers around a panel: both taken off, the acting angler's own
// shown while the panel waits for him, and both back once it is closed.
void HidePanelPointers(Game& g);
void ShowPanelPointers(Game& g);
bool HideOwnPointer(Game& g, Angler who);  // true when it was on the screen
void ShowOwnPointer(Game& g, Angler who);

// Which kind of instructions a panel shows the angler.
enum class PanelDevice { Mouse, Keyboard, Joystick };
PanelDevice PanelDeviceFor(const Game& g, Angler who);

}  // namespace tw
