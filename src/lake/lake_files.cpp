// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "lake/lake_files.h"

#include <algorithm>
#include <charconv>

#include "core/fatal.h"
#include "lake/lake_check.h"
#include "platform/codepage437.h"
#include "platform/files.h"
#include "ui/messages.h"

namespace tw {

namespace {

// Turns the text of lake files and MAP.TRN into the game's lake list, map rows and tile grid, and
// reads the tile pictures. LoadLake cuts the lines into fixed rows, then looks each character up
// in the tile table, so the table must have been read by this load or an earlier one. A map file
// that cannot be read comes back to the caller as a failed Status, while damaged or absent game
// files go to RunTimeIoError or ExitWithMessage, and the code after those calls relies on their
// not returning.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kLakeNameLength = 30;
uint8_t CodeOf(char c) { return static_cast<uint8_t>(c); }

// The first line, the lake's name, as the game's text: a name that a modern
// editor wrote in UTF-8 shows its accents in the screen font's letters.
std::string LakeNameLine(const std::vector<std::string>& lines) {
  return lines.empty() ? std::string() : Cp437FromFileText(lines[0]);
}

std::string_view Trimmed(std::string_view s) {
  const char* blanks = " \t\r";
  size_t first = s.find_first_not_of(blanks);
  // A blank line has no first character to cut from, and substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// from_chars accepts neither leading blanks nor a plus sign, so both are removed first. " +12 "
// gives 12; "12a", a blank line and a number too large for int give nothing.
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
  // Tested before the count, because a bad line also stops the reading and leaves too few numbers;
  // the other order would report the wrong error.
  if (t.badLine != 0) RunTimeIoError(g, kInvalidNumericFormat, kTerrainFile);
  if (static_cast<int>(t.numbers.size()) < kTerrainLines)
    RunTimeIoError(g, kDiskReadError, kTerrainFile);
  auto& table = g.state.lake.tileTable;
  // Clearing first leaves codes 0 to 31, which have no line in MAP.TRN, at picture 0.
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
      // The unsigned code keeps characters above 127 from becoming negative indexes; the test on
      // the next line then gives them picture 0. Note that mapLines is indexed by row first and
      // tileGrid by column first.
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
  // The size comes first so that the four header bytes exist when they are read. They are width -
  // 1 and height - 1, each as a low and a high byte.
  return record.size() == kTileRecordSize && record[0] == 15 && record[1] == 0 && record[2] == 15 &&
         record[3] == 0;
}

}  // namespace

// A stored row can be longer than the map is wide; characters past the last map column also answer
// as dry land.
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
    // Filling before anything is copied covers both short and absent lines: a row of 70 characters
    // has dry land from column 70 on, and a row without a line is dry throughout.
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
  // Reading ends at the 96th number, so text after it is never judged. A blank line before that
  // point counts as bad, and the numbers ahead of it are kept.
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
    FileBytes file = g.platform.files.read(name, kLakeFileLimit);
    // Only an oversized file is passed over, and it takes no place in the list; any other failed
    // read is reported as a disk error.
    if (!file && file.reason() == FileProblem::TooLarge) continue;
    if (!file) RunTimeIoError(g, kDiskReadError, name);
    std::vector<std::string> lines = SplitLines(*file);
    DropByteOrderMark(lines);
    LakeListEntry& entry = list.entries[list.count++];
    entry.fileName = name;
    entry.name = LakeNameLine(lines);
  }
}

Status LoadLake(Game& g, bool readTerrainTable) {
  GameState& s = g.state;
  auto lines = g.platform.files.readLines(s.lake.mapFileName, kLakeFileLimit);
  if (!lines) {
    // Without a map there is no restored game to go on with, and the next load will start its view
    // at the top left corner.
    s.setup.restoredGame = false;
    return Fail("cannot read the map file " + s.lake.mapFileName.str());
  }
  // MapRowsFromLines would quietly turn absent rows into dry land, so a short file is stopped
  // here.
  if (lines->size() < size_t(kLakeFileLines)) RunTimeIoError(g, kDiskReadError, s.lake.mapFileName);
  DropByteOrderMark(*lines);
  // The name is converted before it is cut, so an accented letter written as several bytes counts
  // as one of the 30 characters and is not split.
  s.lake.lakeName = Cp437UpperText(LakeNameLine(*lines).substr(0, kLakeNameLength));
  s.lake.mapLines = MapRowsFromLines(*lines);

  // The table must be filled before FillTileGrid reads it. Loads that skip this reuse the numbers
  // from an earlier one.
  if (readTerrainTable) ReadTerrainTable(g);
  FillTileGrid(s.lake);
  if (!s.setup.restoredGame) {
    s.screen.viewColumn = 0;
    s.screen.viewRow = 0;
  }
  return Done();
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
  // The bar starts five pixels left of and above the text, so that the whole message is covered.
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
  // The test on next keeps two lines free for the closing sentences; a directory too long for the
  // rest is cut off. With a width of 40, a path of 90 characters takes lines of 40, 40 and 10.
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
  // Starting from blank tiles means that a file with fewer records still leaves a valid 16 x 16
  // block in every buffer.
  pictures.fill(BlankTile());
  std::string_view data = *bytes;
  for (int k = 0; k < kTilePictureCount && !data.empty(); ++k) {
    // substr stops at the end of the data, so a partial last record comes out short and
    // IsTileRecord rejects it.
    std::string_view record = data.substr(0, kTileRecordSize);
    if (!IsTileRecord(record)) RunTimeIoError(g, kDiskReadError, kTilePicturesFile);
    pictures[k].assign(record.begin(), record.end());
    data.remove_prefix(record.size());
  }
}

}  // namespace tw
