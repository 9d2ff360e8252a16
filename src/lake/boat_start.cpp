// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "lake/boat_start.h"

namespace tw {

namespace {

bool IsBoatStartWater(char c) { return c >= 'R' && c <= 'X'; }

}  // namespace

std::optional<MapCell> FindBoatStart(const MapLines& lines, int flagColumn, int flagRow) {
  const int f = flagColumn, g = flagRow;
  const MapCell beside[] = {{f, g + 1}, {f, g - 1}, {f + 1, g}, {f - 1, g},
                            {f + 2, g}, {f - 2, g}, {f, g + 2}, {f, g - 2}};
  for (const MapCell& cell : beside)
    if (OnMap(cell.column, cell.row) && IsBoatStartWater(lines[cell.row][cell.column])) return cell;
  // Then open water down the diagonal that runs south-east from the cell
  // below the flag.
  for (int k = 1; OnMap(f + k - 1, g + k); ++k)
    if (lines[g + k][f + k - 1] == kOpenWater) return MapCell{f + k - 1, g + k};
  return std::nullopt;
}

std::optional<MapCell> NearestOpenWater(const MapLines& lines, int column, int row) {
  std::optional<MapCell> best;
  int bestDistance = 0;
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) {
      if (lines[r][c] != kOpenWater) continue;
      int distance = (c - column) * (c - column) + (r - row) * (r - row);
      if (!best || distance < bestDistance) {
        best = MapCell{c, r};
        bestDistance = distance;
      }
    }
  return best;
}

// With no water of the listed kinds beside the flag and none on the
// diagonal, the boat starts on the open water nearest the flag. A map with
// no open water at all leaves the boat on the flag's cell.
MapCell BoatStartCell(const LakeState& lake) {
  std::optional<MapCell> cell = FindBoatStart(lake.mapLines, lake.flagColumn, lake.flagRow);
  if (!cell) cell = NearestOpenWater(lake.mapLines, lake.flagColumn, lake.flagRow);
  return cell.value_or(MapCell{lake.flagColumn, lake.flagRow});
}

void PlaceBoatAtFlag(Game& g) {
  const MapCell at = BoatStartCell(g.state.lake);
  g.state.boat.column = at.column;
  g.state.boat.row = at.row;
}

}  // namespace tw
