// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "lake/map_view.h"

#include <algorithm>

#include "lake/boat_start.h"
#include "lake/lake_files.h"
#include "ui/input.h"
#include "ui/messages.h"
#include "ui/pointers.h"

namespace tw {

namespace {

enum class Shift { Left, Right, Up, Down };

// What a cell shows when its picture number names no picture: black.
const Block& NoPicture() {
  static const Block blank = [] {
    Block b(kTileRecordSize, 0);
    b[0] = kTileSize - 1;
    b[2] = kTileSize - 1;
    return b;
  }();
  return blank;
}

// Moves the pixels already drawn in the map area by one tile, as the screen
// memory copy does: the tile column or row that moves out is lost, the one
// left behind keeps its old pixels until the new tiles are drawn over it.
void ShiftMapArea(Game& g, Shift shift) {
  Framebuffer& fb = g.platform.fb;
  Page& page = fb.active();
  constexpr int kAreaWidth = kMapAreaRight - kMapAreaLeft + 1;
  constexpr int kMoved = kAreaWidth - kTileSize;
  switch (shift) {
    case Shift::Left:
      for (int y = kMapAreaTop; y <= kMapAreaBottom; ++y)
        std::copy_n(&page[y][kMapAreaLeft + kTileSize], kMoved, &page[y][kMapAreaLeft]);
      break;
    case Shift::Right:
      for (int y = kMapAreaTop; y <= kMapAreaBottom; ++y)
        std::copy_backward(&page[y][kMapAreaLeft], &page[y][kMapAreaLeft + kMoved],
                           &page[y][kMapAreaRight + 1]);
      break;
    case Shift::Up:
      for (int y = kMapAreaTop; y <= kMapAreaBottom - kTileSize; ++y)
        std::copy_n(&page[y + kTileSize][kMapAreaLeft], kAreaWidth, &page[y][kMapAreaLeft]);
      break;
    case Shift::Down:
      for (int y = kMapAreaBottom - kTileSize; y >= kMapAreaTop; --y)
        std::copy_n(&page[y][kMapAreaLeft], kAreaWidth, &page[y + kTileSize][kMapAreaLeft]);
      break;
  }
  fb.touch();
}

void DrawMapColumn(Game& g, int column) {
  const int top = g.state.screen.viewRow;
  for (int r = top; r < top + kViewRows; ++r) DrawCellTile(g, column, r);
}

void DrawMapRow(Game& g, int row) {
  const int left = g.state.screen.viewColumn;
  for (int c = left; c < left + kViewColumns; ++c) DrawCellTile(g, c, row);
}

// One step of each scroll. A step at the view's limit does nothing; each
// step that moves is shown on its own so the picture is seen to slide.
void StepPictureLeft(Game& g) {
  ScreenState& sc = g.state.screen;
  if (sc.viewColumn >= kLastViewColumn) return;
  sc.viewColumn += 1;
  ShiftMapArea(g, Shift::Left);
  DrawMapColumn(g, sc.viewColumn + kViewColumns - 1);
  g.platform.present();
}

void StepPictureRight(Game& g) {
  ScreenState& sc = g.state.screen;
  if (sc.viewColumn <= 0) return;
  sc.viewColumn -= 1;
  ShiftMapArea(g, Shift::Right);
  DrawMapColumn(g, sc.viewColumn);
  g.platform.present();
}

void StepPictureUp(Game& g) {
  ScreenState& sc = g.state.screen;
  if (sc.viewRow >= kLastViewRow) return;
  sc.viewRow += 1;
  ShiftMapArea(g, Shift::Up);
  DrawMapRow(g, sc.viewRow + kViewRows - 1);
  g.platform.present();
}

void StepPictureDown(Game& g) {
  ScreenState& sc = g.state.screen;
  if (sc.viewRow <= 0) return;
  sc.viewRow -= 1;
  ShiftMapArea(g, Shift::Down);
  DrawMapRow(g, sc.viewRow);
  g.platform.present();
}

}  // namespace

void DrawCellTile(Game& g, int column, int row) {
  int picture = OnMap(column, row) ? g.state.lake.tileGrid[column][row] : 0;
  const Block& block = picture >= 1 && picture <= kTilePictureCount
                           ? g.buffers.tilePictures[picture - 1]
                           : NoPicture();
  const ScreenArea cell = CellArea(g.state, column, row);
  DrawUnderPointers(g, cell, [&] { g.gfx.putImage(cell.x1, cell.y1, block, kCopyPut); });
}

// The picture moves by whole tiles toward one edge, at most ten, and never
// so far that the boat would leave the view.
void ScrollMap(Game& g, char key) {
  const int columnOffset = g.state.boat.column - g.state.screen.viewColumn;
  const int rowOffset = g.state.boat.row - g.state.screen.viewRow;
  bool atEdge = false;
  int steps = 0;
  void (*step)(Game&) = nullptr;
  switch (key) {
    case '4':
      atEdge = columnOffset == 0;
      steps = columnOffset;
      step = StepPictureLeft;
      break;
    case '6':
      atEdge = columnOffset == kViewColumns - 1;
      steps = kViewColumns - 1 - columnOffset;
      step = StepPictureRight;
      break;
    case '8':
      atEdge = rowOffset == 0;
      steps = rowOffset;
      step = StepPictureUp;
      break;
    case '2':
      atEdge = rowOffset == kViewRows - 1;
      steps = kViewRows - 1 - rowOffset;
      step = StepPictureDown;
      break;
    default: return;
  }
  if (atEdge) {
    ShowMessage(g, {"You cannot scroll the boat off the screen!"}, WaitMode::Idle);
    return;
  }
  steps = std::min(steps, kMaxScrollSteps);
  for (int i = 0; i < steps; ++i) step(g);
}

namespace {

// Moves the view no further than it takes to show the cell. The boat starts
// beside the flag, so a view moved for the boat still shows the flag; a
// boat already in view leaves the view as the flag set it.
void BringIntoView(ScreenState& sc, MapCell cell) {
  if (cell.row > sc.viewRow + kViewRows - 1)
    sc.viewRow = std::min(cell.row - (kViewRows - 1), kLastViewRow);
  if (cell.row < sc.viewRow) sc.viewRow = cell.row;
  if (cell.column > sc.viewColumn + kViewColumns - 1)
    sc.viewColumn = std::min(cell.column - (kViewColumns - 1), kLastViewColumn);
  if (cell.column < sc.viewColumn) sc.viewColumn = cell.column;
}

}  // namespace

void BringBoatIntoView(Game& g) {
  BringIntoView(g.state.screen, {g.state.boat.column, g.state.boat.row});
}

void LocateWeighInFlag(Game& g) {
  GameState& s = g.state;
  s.screen.viewColumn = 0;
  s.screen.viewRow = 0;
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c)
      if (s.lake.mapLines[r][c] == kWeighInFlag) {
        s.lake.flagColumn = c;
        s.lake.flagRow = r;
      }
  // The flag shows in the 24th tile column, or further right at the map's
  // east end, and in the bottom tile row when it lies below the first view.
  constexpr int kFlagViewColumn = 23;
  if (s.lake.flagColumn > kFlagViewColumn)
    s.screen.viewColumn = std::min(s.lake.flagColumn - kFlagViewColumn, kLastViewColumn);
  if (s.lake.flagRow > kViewRows - 1) s.screen.viewRow = s.lake.flagRow - (kViewRows - 1);
  BringIntoView(s.screen, BoatStartCell(s.lake));
}

void DrawMapArea(Game& g) {
  ScreenState& sc = g.state.screen;
  if (sc.mouse.spriteDrawn) HideSprite(g);
  if (sc.joystick.crosshairDrawn) HideCrosshair(g);
  for (int c = sc.viewColumn; c < sc.viewColumn + kViewColumns; ++c)
    for (int r = sc.viewRow; r < sc.viewRow + kViewRows; ++r) DrawCellTile(g, c, r);
  PutDevicePointersOn(g);
}

}  // namespace tw
