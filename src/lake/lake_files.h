// Part of Tarnwick, under the MIT licence (see LICENSE).
// Lake files, the tile pictures and the terrain model: the list of lakes in
// the game directory and the lake load into the map and tile grids. The
// depth grid is the depth model's (lake/depth_model.h), the boat's place
// beside the weigh-in flag the boat start's (lake/boat_start.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/game.h"
#include "platform/result.h"

namespace tw {

using MapLines = LakeState::Lines;
using LakeList = LakeState::List;
using LakeListEntry = LakeState::ListEntry;
constexpr int kMaxLakes = LakeState::kMaxLakes;
// The terrain table is indexed by character code, 0..127.
constexpr int kTerrainCodes = int(std::tuple_size_v<decltype(LakeState::tileTable)>);

constexpr int kTilePictureCount = 118;
constexpr size_t kTileRecordSize = 134;  // one 16 x 16 screen block
constexpr int kTerrainLines = 96;        // MAP.TRN: codes 32..127
constexpr int kFirstTerrainCode = 32;
constexpr int kLakeFileLines = 33;   // name, two short lines, 30 map rows
constexpr int kFirstMapRowLine = 3;  // 0-based line of map row 0
constexpr int kMaxDepth = 20;
// The working depth of open water whose depth is still to be worked out.
constexpr uint8_t kUnresolvedDepth = 255;

// The most bytes each file can hold; a larger one is damaged. A lake file
// has 33 lines of at most 80 characters and their CR LF, a byte order mark,
// and one line to spare for an editor's end mark.
constexpr size_t kLakeFileLimit = (kLakeFileLines + 1) * (kMapLineLength + 2) + 3;
// 96 numbers, one a line, with room for blanks around them.
constexpr size_t kTerrainFileLimit = 16 * 1024;
// The tile records, and some room for bytes after them, which are not read.
constexpr size_t kTilePicturesLimit = kTilePictureCount * kTileRecordSize + 4096;

constexpr std::string_view kTilePicturesFile = "tkmap.pic";
constexpr std::string_view kTerrainFile = "MAP.TRN";

constexpr char kOpenWater = 'R';
constexpr char kWeighInFlag = '{';
// What a map row holds beyond the end of its line (and what lies off the
// map): dry land, shown as grass.
constexpr char kBeyondRowEnd = 'D';

struct MapCell {
  int column = 0, row = 0;
  friend bool operator==(const MapCell&, const MapCell&) = default;
};

inline bool OnMap(int column, int row) {
  return column >= 0 && column < kMapColumns && row >= 0 && row < kMapRows;
}

// The map character of a cell; off the map, dry land.
char MapCharAt(const MapLines& lines, int column, int row);
// The 30 map rows from the lines of a lake file (row 0 = line 4), each cut
// at 80 characters and filled with dry land beyond its end.
MapLines MapRowsFromLines(const std::vector<std::string>& fileLines);

// A file's lines without a leading UTF-8 byte-order mark, which some
// editors put in front of the lake's name.
void DropByteOrderMark(std::vector<std::string>& lines);

// MAP.TRN read as numbers, one a line, at most 96. A line that is no whole
// number stops the reading there.
struct TerrainNumbers {
  std::vector<int> numbers;  // the numbers read, at most 96
  int badLine = 0;           // 1-based line that is not a number, 0 when none
};
TerrainNumbers ParseTerrainNumbers(const std::vector<std::string>& lines);

// Lake list scan: every *.map file of the game directory, in name order, at
// most 50, with its first line as the lake's name.
void ScanLakeList(Game& g);

// Loads the lake named by MapFileName: LakeName, MapLines, TileGrid and, when
// readTerrainTable is set (the first load of a run), the TileTable from
// MAP.TRN. Fails when the map file cannot be opened (RestoredGame is then
// dropped).
Status LoadLake(Game& g, bool readTerrainTable);

// The note the setup screen's caller gives when the chosen map file cannot
// be opened: yellow text for 3.5 seconds, then the strip is cleared.
void ShowMissingMapMessage(Game& g);

// The setup screen's answer to OK or SAVE when the game directory holds no
// lake: the directory named, and a key to close it.
void ShowNoLakeFilesMessage(Game& g);

// Read the tile pictures into their buffers.
void LoadTilePictures(Game& g);

}  // namespace tw
