// The game directory: every file the game reads or writes lives in it, and
// names are matched without regard to case (Tarnwick.SAV = tarnwick.sav).
// Every write replaces the file through a rename, so an interrupted write
// never destroys the previous file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class GameFiles {
 public:
  GameFiles() = default;
  explicit GameFiles(std::string directory) : dir_(std::move(directory)) {}

  const std::string& directory() const { return dir_; }
  void setDirectory(std::string directory) { dir_ = std::move(directory); }
  // The directory as a player would look for it: a whole path, without "."
  // and ".." parts.
  std::string fullDirectory() const;

  // A plain file name of the game directory: no directory parts, no "..".
  static bool isPlainName(std::string_view name);

  // Full path of the existing file matching name case-insensitively, or of
  // the name as given when none exists. Empty when name is not plain.
  std::string resolve(std::string_view name) const;
  bool exists(std::string_view name) const;

  std::optional<std::string> read(std::string_view name) const;
  // Text split into lines (CR LF or LF), without the line ends.
  std::optional<std::vector<std::string>> readLines(std::string_view name) const;
  // Replace the file's content (via a temporary file and a rename).
  bool write(std::string_view name, std::string_view content) const;
  bool writeLines(std::string_view name, const std::vector<std::string>& lines) const;
  bool append(std::string_view name, std::string_view content) const;
  bool remove(std::string_view name) const;

  // Names of the files matching a DOS-style pattern with * and ? (matched
  // case-insensitively), sorted by name.
  std::vector<std::string> list(std::string_view pattern) const;
  // Free bytes on the directory's drive.
  uint64_t freeSpace() const;

 private:
  std::string dir_ = ".";
};

bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// Replace the file at path (any path) with content, through a temporary
// file in the same directory and a rename: a reader never sees half a file
// and a failed write leaves the previous one alone.
bool ReplaceFileContent(const std::string& path, std::string_view content);

}  // namespace tw
