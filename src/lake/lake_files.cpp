#include "lake/lake_files.h"

#include <algorithm>
#include <charconv>

#include "lake/lake_check.h"
#include "platform/codepage437.h"
#include "platform/files.h"
#include "shell/fatal.h"
#include "ui/messages.h"

namespace tw {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kLakeNameLength = 30;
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

// The first line, the lake's name, as the game's text: a name that a modern
// editor wrote in UTF-8 shows its accents in the screen font's letters.
std::string LakeNameLine(const std::vector<std::string>& lines) {
  return lines.empty() ? std::string() : Cp437FromFileText(lines[0]);
}

std::string_view Trimmed(std::string_view s) {
  const char* blanks = " \t\r";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::optional<int> WholeNumber(std::string_view line) {
  std::string_view s = Trimmed(line);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The files the game cannot do without end the program with a plain text;
// one that is there but cannot be read gets the run time's report.
std::vector<std::string> ReadTerrainFile(Game& g) {
  const GameFiles& files = g.platform.files;
  if (!files.exists(kTerrainFile))
    ExitWithMessage(g, {"Cannot find file MAP.TRN", "Tarnwick cannot run without this file."}, 0);
  auto lines = files.readLines(kTerrainFile, kTerrainFileLimit);
  if (!lines) RunTimeIoError(g, kDiskReadError, kTerrainFile);
  return std::move(*lines);
}

void ReadTerrainTable(Game& g) {
  TerrainNumbers t = ParseTerrainNumbers(ReadTerrainFile(g));
  if (t.badLine != 0) RunTimeIoError(g, kInvalidNumericFormat, kTerrainFile);
  if (static_cast<int>(t.numbers.size()) < kTerrainLines)
    RunTimeIoError(g, kDiskReadError, kTerrainFile);
  auto& table = g.state.lake.tileTable;
  table = {};
  for (int i = 0; i < kTerrainLines; ++i) {
    int picture = t.numbers[i];
    // A number that no picture buffer can have shows nothing.
    table[kFirstTerrainCode + i] = picture >= 0 && picture <= 255 ? uint8_t(picture) : 0;
  }
}

void FillTileGrid(LakeState& lake) {
  for (int c = 0; c < kMapColumns; ++c)
    for (int r = 0; r < kMapRows; ++r) {
      uint8_t code = CodeOf(lake.mapLines[r][c]);
      lake.tileGrid[c][r] = code < kTerrainCodes ? lake.tileTable[code] : 0;
    }
}

Block BlankTile() {
  Block b(kTileRecordSize, 0);
  b[0] = 15;  // width - 1
  b[2] = 15;  // height - 1
  return b;
}

bool IsTileRecord(std::string_view record) {
  return record.size() == kTileRecordSize && record[0] == 15 && record[1] == 0 && record[2] == 15 &&
         record[3] == 0;
}

// Calls visit(depth) for the cell's 3 x 3 neighbourhood, clipped at the
// map's edges, column by column and within a column row by row.
template <typename Visit>
void ForNeighbourhood(const MapGrid<uint8_t>& depth, int column, int row, Visit visit) {
  for (int c = column - 1; c <= column + 1; ++c)
    for (int r = row - 1; r <= row + 1; ++r)
      if (OnMap(c, r)) visit(depth[c][r]);
}

bool IsBoatStartWater(char c) { return c >= 'R' && c <= 'X'; }

}  // namespace

uint8_t DepthByChar(char c) { return kDepthByChar[CodeOf(c)]; }

char MapCharAt(const MapLines& lines, int column, int row) {
  return OnMap(column, row) ? lines[row][column] : kBeyondRowEnd;
}

void DropByteOrderMark(std::vector<std::string>& lines) {
  if (!lines.empty() && lines[0].starts_with(kByteOrderMark))
    lines[0].erase(0, kByteOrderMark.size());
}

MapLines MapRowsFromLines(const std::vector<std::string>& fileLines) {
  MapLines rows;
  for (int r = 0; r < kMapRows; ++r) {
    rows[r].fill(kBeyondRowEnd);
    size_t line = kFirstMapRowLine + r;
    if (line >= fileLines.size()) continue;
    const std::string& text = fileLines[line];
    std::copy_n(text.begin(), std::min<size_t>(text.size(), kMapLineLength), rows[r].begin());
  }
  return rows;
}

TerrainNumbers ParseTerrainNumbers(const std::vector<std::string>& lines) {
  TerrainNumbers t;
  for (size_t i = 0; i < lines.size() && t.numbers.size() < size_t(kTerrainLines); ++i) {
    std::optional<int> n = WholeNumber(lines[i]);
    if (!n) {
      t.badLine = static_cast<int>(i) + 1;
      break;
    }
    t.numbers.push_back(*n);
  }
  return t;
}

void ScanLakeList(Game& g) {
  LakeList& list = g.state.lake.lakeList;
  list = LakeList{};
  for (const std::string& name : g.platform.files.list("*.map")) {
    if (list.count >= kMaxLakes) break;
    // A name longer than the game can hold could never be loaded again.
    if (name.size() > decltype(LakeListEntry::fileName)::capacity()) continue;
    // A file larger than any lake is damaged, and is left out of the list.
    FileRead file = g.platform.files.readFile(name, kLakeFileLimit);
    if (file.status == FileReadStatus::TooLarge) continue;
    if (file.status != FileReadStatus::Read) RunTimeIoError(g, kDiskReadError, name);
    std::vector<std::string> lines = SplitLines(file.bytes);
    DropByteOrderMark(lines);
    LakeListEntry& entry = list.entries[list.count++];
    entry.fileName = name;
    entry.name = LakeNameLine(lines);
  }
}

bool LoadLake(Game& g, bool readTerrainTable) {
  GameState& s = g.state;
  auto lines = g.platform.files.readLines(s.lake.mapFileName, kLakeFileLimit);
  if (!lines) {
    s.setup.restoredGame = false;
    return false;
  }
  if (lines->size() < size_t(kLakeFileLines)) RunTimeIoError(g, kDiskReadError, s.lake.mapFileName);
  DropByteOrderMark(*lines);
  s.lake.lakeName = Cp437UpperText(LakeNameLine(*lines).substr(0, kLakeNameLength));
  s.lake.mapLines = MapRowsFromLines(*lines);

  if (readTerrainTable) ReadTerrainTable(g);
  FillTileGrid(s.lake);
  if (!s.setup.restoredGame) {
    s.screen.viewColumn = 0;
    s.screen.viewRow = 0;
  }
  return true;
}

void ShowMissingMapMessage(Game& g) {
  Graphics& gfx = g.gfx;
  const int colour = gfx.getColor();
  gfx.setColor(14);
  gfx.setTextStyle(kDefaultFont, 0, 1);
  gfx.setTextJustify(kLeftText, kTopText);
  gfx.outTextXY(200, 40, "Cannot find a MAP of that area. Please try again.... ");
  g.platform.delay(3500);
  gfx.setFillStyle(kSolidFill, 0);
  gfx.bar(195, 35, 649, 50);
  gfx.setColor(colour);
}

void ShowNoLakeFilesMessage(Game& g) {
  auto& lines = g.state.screen.messageLines;
  for (auto& line : lines) line = "";
  size_t next = 0;
  lines[next++] = "No lake files (*.map) were found in";
  // A long directory goes on over as many lines as the box has to spare.
  const std::string dir = g.platform.files.fullDirectory();
  const size_t width = lines[0].capacity();
  for (size_t at = 0; at < dir.size() && next + 2 < lines.size(); at += width)
    lines[next++] = std::string_view(dir).substr(at, width);
  lines[next++] = "Put a lake file there and start the game again.";
  lines[next] = "Press any key.";
  ShowMessage(g, WaitMode::Key);
  g.state.screen.lastKey = 0;
}

void LoadTilePictures(Game& g) {
  const GameFiles& files = g.platform.files;
  if (!files.exists(kTilePicturesFile))
    ExitWithMessage(g, {"Cannot find file TKMAP.PIC.", "Without this file, Tarnwick cannot run."},
                    0);
  auto bytes = files.read(kTilePicturesFile, kTilePicturesLimit);
  if (!bytes) RunTimeIoError(g, kDiskReadError, kTilePicturesFile);

  auto& pictures = g.buffers.tilePictures;
  pictures.fill(BlankTile());
  std::string_view data = *bytes;
  for (int k = 0; k < kTilePictureCount && !data.empty(); ++k) {
    std::string_view record = data.substr(0, kTileRecordSize);
    if (!IsTileRecord(record)) RunTimeIoError(g, kDiskReadError, kTilePicturesFile);
    pictures[k].assign(record.begin(), record.end());
    data.remove_prefix(record.size());
  }
}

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
