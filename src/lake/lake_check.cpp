// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "lake/lake_check.h"

#include <array>
#include <map>
#include <optional>

#include "core/game_state.h"
#include "lake/boat_start.h"
#include "lake/depth_model.h"
#include "lake/lake_files.h"

namespace tw {

namespace {

// Runs a series of checks over a lake's text and gathers one sentence for each problem found.
// CheckLake builds a single Lake, whose map is padded by the same MapRowsFromLines that the loader
// uses, and each check appends to its problems list, so the order of the calls is the order of the
// report. A problem found early does not stop the later checks. The flags decide where the boat
// starts and the start decides what it can reach, so those steps run in that order and are skipped
// when there is no flag.
constexpr size_t kMaxFileNameLength = decltype(LakeListEntry::fileName)::capacity();
constexpr int kFirstPicture = 1;
constexpr int kMaxAreasListed = 5;

std::string Where(int column, int row) {
  return "line " + std::to_string(row + kFirstMapRowLine + 1) + ", column " +
         std::to_string(column + 1);
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

// Control codes, code 127 and codes above it are named by number alone, because the raw byte may
// not show as a readable character in the report.
std::string CharacterName(unsigned char code) {
  std::string name;
  if (code > 32 && code < 127)
    name = std::string("'") + char(code) + "' ";
  else if (code == ' ')
    name = "the space ";
  return name + "(code " + std::to_string(code) + ")";
}

// Only s is folded to lower case, so end must be passed in lower case. The folding covers A to Z
// and leaves other bytes as they are.
bool EndsWithNoCase(std::string_view s, std::string_view end) {
  if (s.size() < end.size()) return false;
  for (size_t i = 0; i < end.size(); ++i) {
    char a = s[s.size() - end.size() + i];
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (a != end[i]) return false;
  }
  return true;
}

// What the checks share: the lake's lines and its map as the game sees it.
struct Lake {
  // Both references are borrowed: the vectors must outlive the Lake. The map below is a padded
  // copy and does not follow later changes to the lines.
  const std::vector<std::string>& lines;
  const std::vector<int>& terrain;
  MapLines map;
  std::vector<std::string> problems;

  // The characters the row's line really has (the rest is filled in).
  int rowLength(int row) const {
    // Gives 0 for a row whose line is absent, and never more than the map's width, so characters
    // to the right of the map are not examined.
    size_t line = kFirstMapRowLine + row;
    return line < lines.size() ? int(std::min<size_t>(lines[line].size(), kMapColumns)) : 0;
  }
  char at(int column, int row) const { return map[row][column]; }
};

void CheckLineCount(Lake& lake) {
  if (lake.lines.size() >= size_t(kLakeFileLines)) return;
  lake.problems.push_back("The file has " + Plural(int(lake.lines.size()), "line", "lines") +
                          "; a lake needs " + std::to_string(kLakeFileLines) +
                          ": the lake's name, two short lines, then 30 map rows.");
}

void CheckName(Lake& lake) {
  if (!lake.lines.empty() && !lake.lines[0].empty()) return;
  lake.problems.push_back("The first line, the lake's name, is empty.");
}

void CheckRowLengths(Lake& lake) {
  for (int r = 0; r < kMapRows; ++r) {
    size_t line = kFirstMapRowLine + r;
    // Absent rows are already covered by CheckLineCount; going on would add a sentence for each of
    // them.
    if (line >= lake.lines.size()) break;
    size_t length = lake.lines[line].size();
    if (length >= size_t(kMapColumns)) continue;
    lake.problems.push_back("Map row " + std::to_string(r) + " (line " + std::to_string(line + 1) +
                            ") has " + Plural(int(length), "character", "characters") +
                            "; every row needs " + std::to_string(kMapColumns) +
                            " (the missing ones would be dry land).");
  }
}

// Why MAP.TRN leaves a character without a picture; empty when it has one.
std::string WhyUnmapped(const Lake& lake, unsigned char code) {
  if (code < kFirstTerrainCode || code >= kFirstTerrainCode + kTerrainLines)
    return "is not a map character (only codes 32 to 127 are)";
  size_t index = code - kFirstTerrainCode;
  if (index >= lake.terrain.size()) return "has no line in MAP.TRN";
  int picture = lake.terrain[index];
  if (picture < kFirstPicture || picture > kTilePictureCount)
    return "has picture " + std::to_string(picture) + " in MAP.TRN, which is not a tile (1 to " +
           std::to_string(kTilePictureCount) + ")";
  return {};
}

// Reports each unmapped character once, with its first place and a count of the others. Going only
// as far as rowLength keeps the filled-in dry land out of the report, since the player did not
// type it.
void CheckCharacters(Lake& lake) {
  struct Use {
    int column = 0, row = 0, count = 0;
  };
  // The map keeps its keys sorted, so the sentences come out in order of character code, not of
  // position.
  std::map<unsigned char, Use> unmapped;
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < lake.rowLength(r); ++c) {
      auto code = static_cast<unsigned char>(lake.at(c, r));
      if (WhyUnmapped(lake, code).empty()) continue;
      Use& use = unmapped[code];
      // The count rises at every use, but the place is stored only at the first one, met row by
      // row. Four uses read as the first place "(and 3 more places)".
      if (use.count++ == 0) {
        use.column = c;
        use.row = r;
      }
    }
  for (const auto& [code, use] : unmapped) {
    std::string text = "The character " + CharacterName(code) + " at " + Where(use.column, use.row);
    if (use.count > 1) text += " (and " + Plural(use.count - 1, "more place", "more places") + ")";
    lake.problems.push_back(text + ' ' + WhyUnmapped(lake, code) + '.');
  }
}

// The scan order matters to CheckLake, which takes the last entry: the flag in the lowest row and,
// within that row, the one furthest right.
std::vector<MapCell> Flags(const Lake& lake) {
  std::vector<MapCell> flags;
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c)
      if (lake.at(c, r) == kWeighInFlag) flags.push_back({c, r});
  return flags;
}

void CheckFlags(Lake& lake, const std::vector<MapCell>& flags) {
  if (flags.empty()) {
    lake.problems.push_back(
        "There is no weigh-in flag: put one '{' on the shore beside the launch ramp.");
    return;
  }
  if (flags.size() == 1) return;
  std::string text = "There are " + std::to_string(flags.size()) + " weigh-in flags '{', at ";
  // Three flags are joined as "A; B and C": the last one gets " and ", those between get "; ".
  for (size_t i = 0; i < flags.size(); ++i)
    text += (i == 0                  ? ""
             : i + 1 == flags.size() ? " and "
                                     : "; ") +
            Where(flags[i].column, flags[i].row);
  lake.problems.push_back(text + "; a lake has exactly one (the game would use the last).");
}

// Where the boat starts: as the game places it, or on the nearest open
// water when nothing beside the flag will do.
std::optional<MapCell> CheckBoatStart(Lake& lake, const MapCell& flag) {
  // A failed search is reported, yet a substitute place is still returned so that CheckReach can
  // look for cut-off water in the same run. An empty result makes CheckLake skip that check.
  if (auto start = FindBoatStart(lake.map, flag.column, flag.row)) return start;
  lake.problems.push_back(
      "There is no water beside the weigh-in flag for the boat to start on: put open water (R) "
      "or weeds (S to X) next to the flag, south of it first, or two cells away.");
  return NearestOpenWater(lake.map, flag.column, flag.row);
}

// What the boat runs into: submerged logs, stumps, docks, other boats, the
// NO WAKE sign and rocks.
constexpr std::string_view kHazards = "YZ[\\]^_klpuv}~|abcdefghij";

// Water the boat can enter without running aground or hitting something.
bool Navigable(char c) { return DepthByChar(c) != 0 && kHazards.find(c) == std::string_view::npos; }

using CellMarks = std::array<std::array<bool, kMapRows>, kMapColumns>;

// Marks every cell joined to the start through cells that pass the test,
// moving as the boat does: to any of the eight neighbours.
template <typename Passes>
int Spread(CellMarks& marks, const MapCell& start, Passes passes) {
  // An explicit stack takes the place of recursion, which could go very deep on a wide lake. The
  // start is marked and counted without being tested.
  std::vector<MapCell> todo{start};
  marks[start.column][start.row] = true;
  int count = 0;
  while (!todo.empty()) {
    MapCell cell = todo.back();
    todo.pop_back();
    ++count;
    for (int dc = -1; dc <= 1; ++dc)
      for (int dr = -1; dr <= 1; ++dr) {
        int c = cell.column + dc, r = cell.row + dr;
        // OnMap has to come first, because the marks are indexed with c and r. The marks test also
        // drops the cell itself, where dc and dr are both 0.
        if (!OnMap(c, r) || marks[c][r] || !passes(c, r)) continue;
        // Marking a cell when it is pushed, not when it is popped, keeps it from being pushed
        // again by another neighbour and makes the returned count exact.
        marks[c][r] = true;
        todo.push_back({c, r});
      }
  }
  return count;
}

void CheckReach(Lake& lake, const MapCell& start) {
  CellMarks reached{};
  Spread(reached, start, [&](int c, int r) { return Navigable(lake.at(c, r)); });

  // The open water left over, one report for each stretch of it.
  std::vector<std::string> areas;
  // Kept apart from reached, so that each leftover stretch is reported from its first cell only.
  // These stretches grow through open water alone: two of them joined only by weeds count as two.
  CellMarks seen{};
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) {
      if (lake.at(c, r) != kOpenWater || reached[c][r] || seen[c][r]) continue;
      int size = Spread(seen, {c, r}, [&](int c2, int r2) {
        return lake.at(c2, r2) == kOpenWater && !reached[c2][r2];
      });
      areas.push_back(Plural(size, "cell", "cells") + " from " + Where(c, r));
    }
  if (areas.empty()) return;
  std::string text =
      "The boat cannot reach all the open water from the weigh-in flag without "
      "crossing land or a hazard: ";
  // With seven stretches, five are written out and the text ends in "and 2 more stretches".
  for (size_t i = 0; i < areas.size() && i < kMaxAreasListed; ++i)
    text += (i == 0 ? "" : "; ") + areas[i];
  if (areas.size() > kMaxAreasListed)
    text +=
        "; and " + Plural(int(areas.size() - kMaxAreasListed), "more stretch", "more stretches");
  lake.problems.push_back(text + '.');
}

// Neighbours off the map are not counted as land here, which matches how ShoreDepths picks its
// one-foot cells.
bool BesideDryLand(const Lake& lake, int column, int row) {
  for (int c = column - 1; c <= column + 1; ++c)
    for (int r = row - 1; r <= row + 1; ++r)
      if (OnMap(c, r) && DepthByChar(lake.at(c, r)) == 0) return true;
  return false;
}

void CheckFishableWater(Lake& lake) {
  for (int r = 0; r < kMapRows; ++r)
    for (int c = 0; c < kMapColumns; ++c) {
      char ch = lake.at(c, r);
      uint8_t depth = DepthByChar(ch);
      if (depth == 0) continue;
      // One cell that can hold fish settles the question and ends the whole check: water with a
      // depth of its own, or open water with no dry neighbour. A map with no water at all also
      // falls through to the report.
      if (depth != kUnresolvedDepth || !BesideDryLand(lake, c, r)) return;
    }
  lake.problems.push_back(
      "There is no fishable water: all the water is open water (R) along the shore, which is 1 "
      "foot deep. Fish hold in 2 to 4 feet (spaces, weeds, stumps, rocks, docks) and along "
      "drop-offs in wider open water.");
}

}  // namespace

std::vector<std::string> CheckLake(const std::vector<std::string>& fileLines,
                                   const std::vector<int>& terrainNumbers) {
  // The copy is needed because the mark is removed in place, and it must go before CheckName: a
  // first line holding nothing but the mark would otherwise pass as a name. Lake refers to this
  // copy until the function returns.
  std::vector<std::string> lines = fileLines;
  DropByteOrderMark(lines);
  Lake lake{lines, terrainNumbers, MapRowsFromLines(lines), {}};
  CheckLineCount(lake);
  CheckName(lake);
  CheckRowLengths(lake);
  CheckCharacters(lake);
  std::vector<MapCell> flags = Flags(lake);
  CheckFlags(lake, flags);
  if (!flags.empty()) {
    // The game keeps the last flag it meets.
    if (auto start = CheckBoatStart(lake, flags.back())) CheckReach(lake, *start);
  }
  CheckFishableWater(lake);
  return lake.problems;
}

// Both problems can be reported for one name. The length limit is the capacity of the list entry's
// own field, the same one ScanLakeList tests, so the two agree if that field changes.
std::vector<std::string> CheckLakeFileName(std::string_view fileName) {
  std::vector<std::string> problems;
  if (!EndsWithNoCase(fileName, ".map"))
    problems.push_back("The file name does not end in .map, so the game does not list it.");
  if (fileName.size() > kMaxFileNameLength)
    problems.push_back("The file name has " + std::to_string(fileName.size()) +
                       " characters; the game lists only names of at most " +
                       std::to_string(kMaxFileNameLength) + ", .map included.");
  return problems;
}

}  // namespace tw
