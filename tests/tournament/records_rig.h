// Part of Tarnwick, under the MIT licence (see LICENSE).
// A game directory of the test's own for the files the game writes (the
// honor-roll files and the saved game), filled from the built game
// directory with the lakes and pictures but never its record files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "test_temp.h"
#include "tournament/tournament_rig.h"

namespace tw::testing {

struct GameDirectory {
  std::filesystem::path path;

  GameDirectory() : path(MakeDirectory()) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(TARNWICK_GAME_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".map") || name.ends_with(".pic") || name == "MAP.TRN")
        fs::copy_file(entry.path(), path / name);
    }
  }
  ~GameDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  GameDirectory(const GameDirectory&) = delete;
  GameDirectory& operator=(const GameDirectory&) = delete;

  std::string read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  void write(const std::string& name, const std::string& content) const {
    std::ofstream(path / name, std::ios::binary) << content;
  }
  bool has(const std::string& name) const { return std::filesystem::exists(path / name); }
  // A file of exactly this name, as the folder lists it (where names are
  // matched without regard to case, has() finds any spelling).
  bool hasExactly(const std::string& name) const {
    for (const auto& entry : std::filesystem::directory_iterator(path))
      if (entry.path().filename() == name) return true;
    return false;
  }
  // Every file's name, sorted: temporary files left behind would show here.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::directory_iterator(path))
      all.push_back(entry.path().filename().string());
    std::sort(all.begin(), all.end());
    return all;
  }

 private:
  static std::filesystem::path MakeDirectory() {
    std::random_device random;
    auto dir = TestTempRoot() /
               ("tarnwick-records-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir);
    return dir;
  }
};

// The tournament rig working in a game directory of its own.
struct RecordsGame : TournamentGame {
  explicit RecordsGame(const std::string& script = "") : TournamentGame(script) {
    platform->files.setDirectory(dir.path.string());
  }
  GameDirectory dir;
};

// Lines joined with CR LF after each, as the record files hold them.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace tw::testing
