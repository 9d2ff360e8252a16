// Part of Tarnwick, under the MIT licence (see LICENSE).
// make_tiles: turns the tile art in data/tiles/ into tkmap.pic, the 118 map
// pictures of 16 x 16 pixels the game draws its lakes, its boat and its strike
// splashes with, and draws review sheets of them.
//
//   make_tiles <source dir> <output .pic> [contact sheet .png]
//
// Tile art: every *.tiles file in the source directory, read in name order.
// A tile is a line "tile N NAME..." (N = picture number 1..118) followed by 16
// rows of 16 colour characters: the hex digits 0..9 A..F (a..f) are palette
// indices and '.' is index 0 (handy where a picture is drawn OR-ed over the
// map and 0 lets the tile underneath show). Blank lines and lines starting
// with # may stand between tiles. Every picture 1..118 must be given once.
//
// tkmap.pic is record k = picture k, 134 bytes each: the block that saving a
// 16 x 16 screen block gives, taken from a framebuffer the tile was drawn in.
//
// With a sheet name, two 640 x 350 PNG pages are written: the sheet itself
// (every picture, numbered, and the boat and splash pictures OR-ed over each
// water tile, as the game draws them) and, next to it with "-scene" added to
// the name, the sample lake of <source dir>/sample.scene drawn through the
// character table of <source dir>/../MAP.TRN.
//
// sample.scene: optional "put PIC COLUMN ROW" lines (a picture OR-ed over a
// cell, for boats and splashes), then a line "map" and up to 21 rows of up to
// 40 map characters.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/graphics.h"
#include "platform/png.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr int kTileSize = 16;
constexpr int kPictureCount = 118;
constexpr int kFirstBoat = 97;     // boat headings N..NW: 97..104
constexpr int kFirstSplash = 105;  // strike splashes: 105..113
constexpr int kLastSplash = 113;
static_assert(kFirstSplash == kFirstBoat + 8,
              "the eight boat headings come just before the splashes");

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Pixels = std::array<std::array<uint8_t, kTileSize>, kTileSize>;

struct Tile {
  std::string name;
  Pixels pixels{};
};

using TileSet = std::array<std::optional<Tile>, kPictureCount + 1>;  // index = picture number

std::string Where(const fs::path& file, int line) {
  return file.filename().string() + ":" + std::to_string(line) + ": ";
}

int ColourOf(char ch) {
  if (ch == '.') return 0;
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

bool IsSkippable(const std::string& line) { return line.empty() || line[0] == '#'; }

// The picture number of a "tile N NAME" line.
int ParseTileHeader(const std::string& line, const std::string& where, std::string& name) {
  std::istringstream in(line);
  std::string word;
  int number = 0;
  in >> word;
  if (word != "tile") throw SourceError(where + "expected \"tile N NAME\", found \"" + line + "\"");
  if (!(in >> number) || number < 1 || number > kPictureCount)
    throw SourceError(where + "the picture number must be 1.." + std::to_string(kPictureCount));
  std::getline(in >> std::ws, name);
  return number;
}

void ParseTileRow(const std::string& row, const std::string& where, Pixels& pixels, int y) {
  if (row.size() != kTileSize)
    throw SourceError(where + "a tile row must hold 16 colour characters, this one holds " +
                      std::to_string(row.size()));
  for (int x = 0; x < kTileSize; ++x) {
    int colour = ColourOf(row[x]);
    if (colour < 0)
      throw SourceError(where + "'" + std::string(1, row[x]) +
                        "' is not a colour (0..9, A..F or '.')");
    pixels[y][x] = static_cast<uint8_t>(colour);
  }
}

void ReadTileFile(const fs::path& file, TileSet& tiles) {
  std::ifstream in(file);
  if (!in) throw SourceError("cannot read " + file.string());
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    line = TrimRight(line);
    if (IsSkippable(line)) continue;
    Tile tile;
    const int number = ParseTileHeader(line, Where(file, lineNo), tile.name);
    if (tiles[number])
      throw SourceError(Where(file, lineNo) + "picture " + std::to_string(number) +
                        " is given twice (first as \"" + tiles[number]->name + "\")");
    for (int y = 0; y < kTileSize; ++y) {
      if (!std::getline(in, line))
        throw SourceError(Where(file, lineNo) + "picture " + std::to_string(number) +
                          " ends after " + std::to_string(y) + " of its 16 rows");
      ++lineNo;
      ParseTileRow(TrimRight(line), Where(file, lineNo), tile.pixels, y);
    }
    tiles[number] = std::move(tile);
  }
}

TileSet ReadTiles(const fs::path& dir) {
  if (!fs::is_directory(dir)) throw SourceError(dir.string() + " is not a directory");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".tiles")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) throw SourceError("no *.tiles files in " + dir.string());
  TileSet tiles;
  for (const fs::path& file : files) ReadTileFile(file, tiles);
  std::string missing;
  for (int n = 1; n <= kPictureCount; ++n)
    if (!tiles[n]) missing += " " + std::to_string(n);
  if (!missing.empty()) throw SourceError("pictures missing from the tile art:" + missing);
  return tiles;
}

// ---- Blocks ----

void DrawPixels(Graphics& gfx, const Pixels& pixels, int left, int top) {
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) gfx.putPixel(left + x, top + y, pixels[y][x]);
}

// Each tile is drawn at the top-left corner and saved as a screen block, so
// the records are exactly what the game's own block drawing reads.
std::vector<Block> MakeBlocks(const TileSet& tiles) {
  auto fb = std::make_unique<Framebuffer>();
  Graphics gfx(*fb);
  gfx.graphDefaults();
  std::vector<Block> blocks(kPictureCount + 1);
  for (int n = 1; n <= kPictureCount; ++n) {
    DrawPixels(gfx, tiles[n]->pixels, 0, 0);
    blocks[n] = gfx.getImage(0, 0, kTileSize - 1, kTileSize - 1);
  }
  return blocks;
}

void WritePictureFile(const fs::path& path, const std::vector<Block>& blocks) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int n = 1; n <= kPictureCount; ++n)
    out.write(reinterpret_cast<const char*>(blocks[n].data()), std::streamsize(blocks[n].size()));
  if (!out) throw SourceError("cannot write " + path.string());
}

// ---- The character table ----

// TileTable[code] for codes 32..127, from the 96 lines of MAP.TRN.
std::array<int, 128> ReadCharacterTable(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw SourceError("cannot read " + file.string() + " (the sample scene needs it)");
  std::array<int, 128> table{};
  std::string line;
  for (int code = 32; code < 128; ++code) {
    const std::string where = Where(file, code - 31);
    if (!std::getline(in, line)) throw SourceError(where + "MAP.TRN must have 96 lines");
    try {
      size_t used = 0;
      line = TrimRight(line);
      table[code] = std::stoi(line, &used);
      if (used != line.size()) throw std::invalid_argument(line);
    } catch (const std::exception&) {
      throw SourceError(where + "\"" + line + "\" is not a picture number");
    }
    if (table[code] < 1 || table[code] > kPictureCount)
      throw SourceError(where + "picture " + line + " is outside 1.." +
                        std::to_string(kPictureCount));
  }
  return table;
}

// ---- Review sheets ----

struct Sheet {
  std::unique_ptr<Framebuffer> fb = std::make_unique<Framebuffer>();
  Graphics gfx{*fb};
  Sheet() { gfx.graphDefaults(); }

  void text(int x, int y, int colour, const std::string& s) {
    gfx.setColor(colour);
    gfx.outTextXY(x, y, s);
  }
};

// Water characters the boat and the splashes are shown over.
constexpr std::string_view kWaterCharacters = " RmqrstxyzSTUVWXw\x7f";

// All 118 pictures in a numbered grid, then a table of every boat and splash
// picture (rows) OR-ed over every water tile (columns).
void DrawContactSheet(Sheet& sheet, const std::vector<Block>& blocks,
                      const std::array<int, 128>& table) {
  constexpr int kColumns = 12, kCell = 26, kTop = 14;
  sheet.text(2, 2, 15, "Tarnwick map pictures 1..118");
  for (int n = 1; n <= kPictureCount; ++n) {
    const int x = ((n - 1) % kColumns) * kCell, y = kTop + ((n - 1) / kColumns) * kCell;
    // Neighbouring numbers alternate in shade so that three-digit ones stay apart.
    const bool overlay = n >= kFirstBoat && n <= kLastSplash;
    sheet.text(x + 1, y, overlay ? (n % 2 ? 14 : 6) : (n % 2 ? 15 : 7), std::to_string(n));
    sheet.gfx.putImage(x + 5, y + 9, blocks[n], kCopyPut);
  }

  constexpr int kMatrixLeft = 318, kMatrixTop = 26;
  sheet.text(kMatrixLeft, 2, 15, "boat and splashes OR-ed over water");
  for (size_t i = 0; i < kWaterCharacters.size(); ++i) {
    const char ch = kWaterCharacters[i];
    const int x = kMatrixLeft + 24 + int(i) * kTileSize;
    sheet.text(x + 4, kMatrixTop - 10, 11,
               ch == ' '      ? "_"
               : ch == '\x7f' ? "#"
                              : std::string(1, ch));
    for (int n = kFirstBoat; n <= kLastSplash; ++n) {
      const int y = kMatrixTop + (n - kFirstBoat) * kTileSize;
      sheet.gfx.putImage(x, y, blocks[table[static_cast<unsigned char>(ch)]], kCopyPut);
      sheet.gfx.putImage(x, y, blocks[n], kOrPut);
    }
  }
  for (int n = kFirstBoat; n <= kLastSplash; ++n)
    sheet.text(kMatrixLeft, kMatrixTop + (n - kFirstBoat) * kTileSize + 4, 14, std::to_string(n));
  sheet.text(kMatrixLeft, kMatrixTop + 17 * kTileSize + 4, 7, "_ = space, # = code 127");
}

struct Scene {
  struct Put {
    int picture, column, row;
  };
  std::vector<Put> puts;
  std::vector<std::string> rows;
};

Scene ReadScene(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw SourceError("cannot read " + file.string());
  Scene scene;
  std::string line;
  int lineNo = 0;
  bool inMap = false;
  while (std::getline(in, line)) {
    ++lineNo;
    line = TrimRight(line);
    if (inMap) {
      if (line.size() > 40 || scene.rows.size() == 21)
        throw SourceError(Where(file, lineNo) + "the scene holds at most 21 rows of 40 cells");
      scene.rows.push_back(line);
      continue;
    }
    if (IsSkippable(line)) continue;
    if (line == "map") {
      inMap = true;
      continue;
    }
    std::istringstream words(line);
    std::string word;
    Scene::Put put{};
    if (!(words >> word) || word != "put" || !(words >> put.picture >> put.column >> put.row) ||
        put.picture < 1 || put.picture > kPictureCount)
      throw SourceError(Where(file, lineNo) + "expected \"put PIC COLUMN ROW\" or \"map\"");
    scene.puts.push_back(put);
  }
  if (scene.rows.empty()) throw SourceError(file.string() + " has no map rows");
  return scene;
}

void DrawScene(Sheet& sheet, const Scene& scene, const std::vector<Block>& blocks,
               const std::array<int, 128>& table) {
  for (size_t r = 0; r < scene.rows.size(); ++r)
    for (size_t c = 0; c < scene.rows[r].size(); ++c) {
      const auto code = static_cast<unsigned char>(scene.rows[r][c]);
      if (code < 32 || code > 127) continue;
      sheet.gfx.putImage(int(c) * kTileSize, int(r) * kTileSize, blocks[table[code]], kCopyPut);
    }
  for (const Scene::Put& put : scene.puts)
    sheet.gfx.putImage(put.column * kTileSize, put.row * kTileSize, blocks[put.picture], kOrPut);
  sheet.text(2, 340, 7, "sample lake drawn through MAP.TRN");
}

fs::path ScenePath(const fs::path& sheet) {
  fs::path scene = sheet;
  scene.replace_filename(sheet.stem().string() + "-scene" + sheet.extension().string());
  return scene;
}

void WritePng(const fs::path& path, const Sheet& sheet) {
  if (!WriteScreenshotPng(path.string(), *sheet.fb))
    throw SourceError("cannot write " + path.string());
}

void WriteSheets(const fs::path& sourceDir, const fs::path& sheetPath,
                 const std::vector<Block>& blocks) {
  const auto table = ReadCharacterTable(sourceDir / ".." / "MAP.TRN");
  Sheet contact;
  DrawContactSheet(contact, blocks, table);
  WritePng(sheetPath, contact);
  Sheet lake;
  DrawScene(lake, ReadScene(sourceDir / "sample.scene"), blocks, table);
  WritePng(ScenePath(sheetPath), lake);
}

}  // namespace
}  // namespace tw

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: make_tiles <source dir> <output .pic> [contact sheet .png]\n";
    return 2;
  }
  try {
    const tw::fs::path sourceDir = argv[1];
    const auto blocks = tw::MakeBlocks(tw::ReadTiles(sourceDir));
    tw::WritePictureFile(argv[2], blocks);
    if (argc == 4) tw::WriteSheets(sourceDir, argv[3], blocks);
  } catch (const std::exception& e) {
    std::cerr << "make_tiles: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
