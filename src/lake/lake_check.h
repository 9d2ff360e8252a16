// Part of Tarnwick, under the MIT licence (see LICENSE).
// The lake checker behind --check-lake: everything in a lake file that would
// keep it from loading or from being fished, in plain words for the player
// who drew it. It works on text alone (the file's lines and the numbers of
// MAP.TRN) and reads nothing itself.
//
// Positions are given as a text editor shows them: line 1 is the lake's
// name, map row 0 is line 4, and column 1 is the row's first character
// (map column 0).
//
// What it looks for:
// - fewer than 33 lines (the name, two short lines and 30 map rows);
// - a map row shorter than 75 characters (the rest would be dry land);
// - characters that MAP.TRN does not map: codes outside 32..127 (tabs,
//   accented letters) or characters whose MAP.TRN picture is not 1..118;
// - no weigh-in flag '{', or more than one;
// - no place for the boat beside the flag: open water (R) or weeds (S..X)
//   directly south, north, east or west of it, two cells away in those
//   directions, or open water on the diagonal running south-east from the
//   cell below it;
// - open water (R) that the boat cannot reach from its starting place
//   without crossing land or a hazard (rocks, stumps, logs, docks, other
//   boats, the NO WAKE sign);
// - no fishable water. Fish hold in water of 2 to 4 feet and along
//   drop-offs, where a neighbour is 5 feet deeper. Every water character
//   but R has a fixed depth of 2 to 4 feet, and open water beside the shore
//   is 1 foot deep; the depth of other open water is drawn anew for each
//   tournament. A lake therefore has fishable water when some cell is water
//   other than R, or some open water lies away from the shore (no dry cell
//   among its eight neighbours), where the bottom can slope into flats and
//   drop-offs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The problems of a lake file, one sentence each; empty when it is fine.
// terrainNumbers are the numbers of MAP.TRN in order (line 1 first).
std::vector<std::string> CheckLake(const std::vector<std::string>& fileLines,
                                   const std::vector<int>& terrainNumbers);

// Problems of the lake file's name: the game lists only *.map files whose
// names have at most 12 characters.
std::vector<std::string> CheckLakeFileName(std::string_view fileName);

}  // namespace tw
