// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "lake/depth_model.h"

#include <algorithm>
#include <array>

namespace tw {

namespace {

constexpr int kShallowDepth = 1;  // open water beside the shore
constexpr int kSmoothFrom = 7;    // only water deeper than this is smoothed
constexpr int kLargestStep = 5;   // feet between a cell and its shallowest neighbour

constexpr std::array<uint8_t, 256> MakeDepthTable() {
  std::array<uint8_t, 256> t{};  // everything unknown is dry
  auto set = [&t](char first, char last, uint8_t depth) {
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c)
      t[c] = depth;
  };
  set(' ', ' ', 2);  // shallow water
  set('!', 'Q', 0);  // land and shore
  set('R', 'R', kUnresolvedDepth);
  set('S', 'X', 2);  // weeds
  set('Y', 'Z', 3);  // submerged logs
  set('[', '_', 3);  // stumps
  set('`', '`', 0);  // dry
  set('a', 'e', 3);  // rocks
  set('f', 'f', 2);
  set('g', 'j', 4);
  set('k', 'v', 4);  // docks, dead trees, other boats and plain 4-foot water
  set('w', 'z', 2);  // vegetation and plain 2-foot water
  set('{', '{', 0);  // the weigh-in flag stands on land
  set('|', '|', 4);  // NO WAKE sign
  set('}', '~', 3);  // other boats
  t[127] = 2;
  return t;
}
constexpr std::array<uint8_t, 256> kDepthByChar = MakeDepthTable();

uint8_t CodeOf(char c) { return static_cast<uint8_t>(c); }

// Calls visit(depth) for the cell's 3 x 3 neighbourhood, clipped at the
// map's edges, column by column and within a column row by row.
template <typename Visit>
void ForNeighbourhood(const MapGrid<uint8_t>& depth, int column, int row, Visit visit) {
  for (int c = column - 1; c <= column + 1; ++c)
    for (int r = row - 1; r <= row + 1; ++r)
      if (OnMap(c, r)) visit(depth[c][r]);
}

}  // namespace

uint8_t DepthByChar(char c) { return kDepthByChar[CodeOf(c)]; }

void DepthsFromCharacters(Game& g) {
  LakeState& lake = g.state.lake;
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) lake.depthGrid[c][r] = DepthByChar(lake.mapLines[r][c]);
}

void ShoreDepths(Game& g) {
  MapGrid<uint8_t>& depth = g.state.lake.depthGrid;
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) {
      if (depth[c][r] != kUnresolvedDepth) continue;
      bool byDryCell = false;
      ForNeighbourhood(depth, c, r, [&](uint8_t v) { byDryCell |= v == 0; });
      if (byDryCell) depth[c][r] = kShallowDepth;
    }
}

// Each open-water cell gets the middle of its neighbourhood's depths plus a
// little at random. The low and high marks are taken as the neighbourhood is
// visited: a value that lowers the low mark is not also a candidate for the
// high one, so the visiting order shapes the lake bottom.
void FillDepths(Game& g) {
  MapGrid<uint8_t>& depth = g.state.lake.depthGrid;
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) {
      if (depth[c][r] != kUnresolvedDepth) continue;
      int low = 99, high = 0;
      bool unresolvedNeighbour = false;
      ForNeighbourhood(depth, c, r, [&](int v) {
        if (v < low)
          low = v;
        else if (v == kUnresolvedDepth)
          unresolvedNeighbour = true;
        else if (v > high)
          high = v;
      });
      int d = (low + high) / 2;
      if (unresolvedNeighbour) d += g.Random(6);
      // Open water is never dry: with a shallow cell alone among the
      // values seen first, the middle could come out at 0 feet.
      d = std::clamp(d, kShallowDepth, kMaxDepth);
      depth[c][r] = static_cast<uint8_t>(d);
    }
}

// Deep water far below its shallowest neighbour is raised to within five
// feet of it, working back from the south-east corner.
void SmoothDepths(Game& g) {
  MapGrid<uint8_t>& depth = g.state.lake.depthGrid;
  for (int c = kMapColumns - 1; c >= 0; --c)
    for (int r = kMapRows - 1; r >= 0; --r) {
      int d = depth[c][r];
      if (d <= kSmoothFrom) continue;
      int m = d;
      ForNeighbourhood(depth, c, r, [&](int v) { m = std::min(m, v); });
      if (d > m + kLargestStep) depth[c][r] = static_cast<uint8_t>(m + 1 + g.Random(5));
    }
}

void ComputeDepthModel(Game& g) {
  DepthsFromCharacters(g);
  ShoreDepths(g);
  FillDepths(g);
  SmoothDepths(g);
}

bool DepthFitsCharacter(char c, int depth) {
  const uint8_t own = DepthByChar(c);
  if (own != kUnresolvedDepth) return depth == own;
  return depth >= kShallowDepth && depth <= kMaxDepth;
}

}  // namespace tw
