// Part of Tarnwick, under the MIT licence (see LICENSE).
// Small lakes for the lake tests: a map sketched cell by cell, a game on a
// temporary game directory of its own, and the files that go in it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <concepts>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/game.h"
#include "lake/lake_files.h"
#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "shell/quit.h"
#include "test_temp.h"

namespace tw::testing {

// A 75 x 30 map, all grass unless drawn otherwise.
struct MapSketch {
  std::array<std::string, kMapRows> rows;

  explicit MapSketch(char fill = 'D') {
    for (auto& row : rows) row.assign(kMapColumns, fill);
  }
  MapSketch& set(int column, int row, char c) {
    rows[row][column] = c;
    return *this;
  }
  MapSketch& fill(int c1, int r1, int c2, int r2, char c) {
    for (int r = r1; r <= r2; ++r)
      for (int col = c1; col <= c2; ++col) rows[r][col] = c;
    return *this;
  }
  // The lines of its lake file: name, two short lines, the 30 rows.
  std::vector<std::string> lines(const std::string& name = "Test Water") const {
    std::vector<std::string> out{name, "1", "1"};
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
  }
  MapLines map() const { return MapRowsFromLines(lines()); }
};

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// MAP.TRN as the game's own: character code c shows picture c - 31.
inline std::vector<int> IdentityTerrain() {
  std::vector<int> numbers;
  for (int n = 1; n <= kTerrainLines; ++n) numbers.push_back(n);
  return numbers;
}

inline std::string TerrainText(const std::vector<int>& numbers) {
  std::vector<std::string> lines;
  for (int n : numbers) lines.push_back(std::to_string(n));
  return JoinLines(lines);
}

// Tile picture k: a pattern of its own, so every picture and every pixel in
// it can be told apart from its neighbours'.
inline int PatternColour(int k, int x, int y) { return (k * 5 + x + 3 * y) % 16; }

inline Block PatternTile(int k) {
  auto fb = std::make_unique<Framebuffer>();
  Graphics gfx(*fb);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) gfx.putPixel(x, y, PatternColour(k, x, y));
  return gfx.getImage(0, 0, 15, 15);
}

inline std::string TilePicturesFile(int count) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) {
    Block b = PatternTile(k);
    bytes.append(b.begin(), b.end());
  }
  return bytes;
}

// A headless backend that keeps what the game showed: its fatal texts, how
// often it presented the screen, and a look at the game on every pause.
class WatchingBackend : public HeadlessBackend {
 public:
  explicit WatchingBackend(Script script) : HeadlessBackend(Options(std::move(script))) {}
  void showFatal(std::string_view text) override { fatalText += text; }
  void present() override { ++presents; }
  void delay(int ms) override {
    if (onWait) onWait();
    HeadlessBackend::delay(ms);
  }
  int idle(int timeoutMs) override {
    if (onWait) onWait();
    return HeadlessBackend::idle(timeoutMs);
  }

  std::string fatalText;
  int presents = 0;
  std::function<void()> onWait;

 private:
  static HeadlessOptions Options(Script script) {
    HeadlessOptions o;
    o.script = std::move(script);
    return o;
  }
};

inline Script ScriptOf(const std::string& text) {
  auto script = ParseScript(text);
  EXPECT_TRUE(script.ok()) << "line " << script.reason().line << ": " << script.reason().reason;
  return script ? std::move(*script) : Script{};
}

// A game whose game directory is a fresh temporary directory, with the
// input of a script.
class LakeGame {
 public:
  explicit LakeGame(const std::string& script = "")
      : dir_(MakeDirectory()), backend(ScriptOf(script)) {
    platform.files.setDirectory(dir_.string());
    game.random.seed(1);
    InstallShellHooks(game);
  }
  ~LakeGame() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  LakeGame(const LakeGame&) = delete;
  LakeGame& operator=(const LakeGame&) = delete;

  void write(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  void writeLake(const std::string& name, const MapSketch& sketch,
                 const std::string& lakeName = "Test Water") const {
    write(name, JoinLines(sketch.lines(lakeName)));
  }
  // The files every lake needs: MAP.TRN and all 118 tile pictures.
  void writeTerrainAndTiles() const {
    write("MAP.TRN", TerrainText(IdentityTerrain()));
    write("tkmap.pic", TilePicturesFile(kTilePictureCount));
  }
  // A sketch loaded as the game's lake, as the first load of a run does.
  void load(const MapSketch& sketch) {
    writeTerrainAndTiles();
    writeLake("test.map", sketch);
    LoadTilePictures(game);
    game.state.lake.mapFileName = "test.map";
    ASSERT_TRUE(LoadLake(game, true));
  }

 private:
  static std::filesystem::path MakeDirectory() {
    std::random_device random;
    auto dir =
        TestTempRoot() / ("tarnwick-lake-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir);
    return dir;
  }

  std::filesystem::path dir_;

 public:
  WatchingBackend backend;
  Platform platform{backend};
  Game game{platform};
};

// Parameterised cases carry a `what`: it names the test and is what a
// failure prints of the case.
template <typename Case>
concept NamedCase = requires(const Case& c) {
  { c.what } -> std::convertible_to<const char*>;
};

template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    std::string name = info.param.what;
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
  }
};

}  // namespace tw::testing
