// Part of Tarnwick, under the MIT licence (see LICENSE).
// The 3-D buttons and framed boxes that every screen is built from.
#pragma once

#include <string_view>

#include "core/game.h"

namespace tw {

// A solid bar in the fill colour with a frame 3 pixels in from its sides and
// 2 from its top and bottom.
void FramedBox(Game& g, int x1, int y1, int x2, int y2, int fill, int frame);

// A button face with a bevel of depth + 1 rings around it. Bevel type 0 is
// the face alone; types 1..4 put the light on different sides (2 is the
// raised button of the screens: light top-left, shadow bottom-right). Keeps
// the caller's drawing colour.
void DrawButton(Game& g, int x1, int y1, int x2, int y2, int face, int type, int depth, int light,
                int shadow);

// The short flash of a pressed button: the bevel flat in one colour, a pause,
// then the raised bevel again.
void PressButton(Game& g, int x1, int y1, int x2, int y2, int type, int depth, int colour);

// Text centred on the box's midpoint. Leaves the text justified left and
// vertically centred, and the caller's colour in place.
void ButtonLabel(Game& g, int x1, int y1, int x2, int y2, int colour, std::string_view text);

// Text in the current font at (x, y) in the given colour.
void WriteAt(Graphics& gfx, int x, int y, int colour, std::string_view text);

// A left-panel row of two choices: the row grey, a yellow bar behind the ON
// or the OFF part, and the row's label over it in black (8x8 font, left and
// top justified).
struct ChoiceRow {
  int x1, y1, x2, y2;
  int onX1, onX2, offX1, offX2;
  int labelX, labelY;
  std::string_view label;
};
void DrawChoiceRow(Graphics& gfx, const ChoiceRow& row, bool on);

}  // namespace tw
