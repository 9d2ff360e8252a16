// Part of Tarnwick, under the MIT licence (see LICENSE).
// Where the boat starts each day: beside the weigh-in flag.
#pragma once

#include <optional>

#include "core/game.h"
#include "lake/lake_files.h"

namespace tw {

// The boat's starting cell for a flag at (flagColumn, flagRow): the first
// water cell of the placement order, or none.
std::optional<MapCell> FindBoatStart(const MapLines& lines, int flagColumn, int flagRow);
// The open-water cell nearest to the cell (ties: the first in reading
// order), or none when the map has no open water.
std::optional<MapCell> NearestOpenWater(const MapLines& lines, int column, int row);

// Where the boat starts each day: beside the flag, else on the open water
// nearest to it, else on the flag's own cell.
MapCell BoatStartCell(const LakeState& lake);
// Put the boat next to the weigh-in flag.
void PlaceBoatAtFlag(Game& g);

}  // namespace tw
