// Part of Tarnwick, under the MIT licence (see LICENSE).
// The map area: the visible part of the lake, the conversion between map
// cells and screen pixels that every part of the game uses, and scrolling.
#pragma once

#include "core/game.h"
#include "lake/lake_files.h"
#include "ui/input.h"
#include "ui/pointers.h"

namespace tw {

constexpr int kTileSize = 16;
// The map area is screen tile columns 7..32 and tile rows 1..20.
constexpr int kFirstTileColumn = 7;
constexpr int kFirstTileRow = 1;
constexpr int kMapAreaLeft = kFirstTileColumn * kTileSize;                  // 112
constexpr int kMapAreaTop = kFirstTileRow * kTileSize;                      // 16
constexpr int kMapAreaRight = kMapAreaLeft + kViewColumns * kTileSize - 1;  // 527
constexpr int kMapAreaBottom = kMapAreaTop + kViewRows * kTileSize - 1;     // 335
constexpr int kLastViewColumn = kMapColumns - kViewColumns;                 // 49
constexpr int kLastViewRow = kMapRows - kViewRows;                          // 10
constexpr int kMaxScrollSteps = 10;

// Screen pixel of the top-left corner of map cell (column, row) in the
// current view.
inline int CellScreenX(const GameState& s, int column) {
  return (column - s.screen.viewColumn + kFirstTileColumn) * kTileSize;
}
inline int CellScreenY(const GameState& s, int row) {
  return (row - s.screen.viewRow + kFirstTileRow) * kTileSize;
}
// The screen pixels of map cell (column, row) in the current view.
inline ScreenArea CellArea(const GameState& s, int column, int row) {
  const int x = CellScreenX(s, column), y = CellScreenY(s, row);
  return {x, y, x + kTileSize - 1, y + kTileSize - 1};
}
// The map cell under screen pixel (x, y) in the current view.
inline int ColumnAtPixel(const GameState& s, int x) {
  return s.screen.viewColumn + x / kTileSize - kFirstTileColumn;
}
inline int RowAtPixel(const GameState& s, int y) {
  return s.screen.viewRow + y / kTileSize - kFirstTileRow;
}
inline MapCell CellAtPixel(const GameState& s, int x, int y) {
  return {ColumnAtPixel(s, x), RowAtPixel(s, y)};
}

// Draw one map cell's tile picture in its place in the view (copy mode),
// the pointers over it taken off meanwhile.
void DrawCellTile(Game& g, int column, int row);

// Scroll the picture: 2 down, 4 left, 6 right, 8 up.
void ScrollMap(Game& g, char key);
// Find the weigh-in flag and set the view on it.
void LocateWeighInFlag(Game& g);
// Move the view no further than it takes to show the boat's cell.
void BringBoatIntoView(Game& g);
// Draw the whole map area.
void DrawMapArea(Game& g);

}  // namespace tw
