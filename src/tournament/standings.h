// Part of Tarnwick, under the MIT licence (see LICENSE).
// The standings after each weigh-in: the daily lunker, the field's catch,
// the sort, the standings panel with the prize money after the last day,
// and the whole field's standings at the tournament's end.
#pragma once

#include <string>
#include <vector>

#include "core/game.h"
#include "platform/graphics.h"

namespace tw {

// After every weigh-in: the day's lunker, the field fishes, the sort, then
// the standings panel, printable.
void ShowStandings(Game& g);
// All 31 entries on one panel, printable.
void ShowFieldStandings(Game& g);

// The grey panels of the results and standings screens: the pointers come
// off, the screen under the rectangle is kept and a framed box is drawn;
// closing puts both back.
Block OpenPanel(Game& g, int x1, int y1, int x2, int y2);
void ClosePanel(Game& g, int x1, int y1, const Block& under);

}  // namespace tw
