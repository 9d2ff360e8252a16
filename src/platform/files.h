// Part of Tarnwick, under the MIT licence (see LICENSE).
// The game directory: every file the game reads or writes lives in it, and
// names are matched without regard to case (Tarnwick.SAV = tarnwick.sav).
// Every write replaces the file through a rename, so an interrupted write
// never destroys the previous file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace tw {

// Why a file could not be read. The callers tell these apart: a missing
// file may be normal where a damaged one is not.
enum class FileProblem {
  Missing,     // no such file (or a name that is not plain)
  NotRegular,  // a directory, pipe, device or socket in its place
  TooLarge,    // more bytes than its format can hold
  Failed,      // there, but the system could not read it
};
// A file's bytes, or why there are none.
using FileBytes = Result<std::string, FileProblem>;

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

  // Every read names the most bytes its format can hold: a larger file is a
  // damaged one, and is never taken into memory whole. Only a regular file
  // is read (see ReadRegularFile); a name that is not plain is Missing.
  FileBytes read(std::string_view name, size_t limit) const;
  // Text split into lines (CR LF or LF), without the line ends.
  Result<std::vector<std::string>, FileProblem> readLines(std::string_view name,
                                                          size_t limit) const;
  // Replace the file's content (via a temporary file and a rename). A
  // failure's reason names the file and gives the system's words.
  Status write(std::string_view name, std::string_view content) const;
  Status writeLines(std::string_view name, const std::vector<std::string>& lines) const;
  Status append(std::string_view name, std::string_view content) const;
  Status remove(std::string_view name) const;

  // Names of the files matching a DOS-style pattern with * and ? (matched
  // case-insensitively), sorted by name.
  std::vector<std::string> list(std::string_view pattern) const;
  // Free bytes on the directory's drive.
  uint64_t freeSpace() const;

 private:
  std::string dir_ = ".";
};

// Every file the game reads comes through here. Only a regular file is
// read: a pipe, a device, a socket or a directory in its place is left
// unread (NotRegular), and the game treats it as it treats a missing file.
// The file is opened without waiting (a pipe with no writer would
// otherwise hold the open for good) and checked on the opened descriptor,
// so a file swapped in between a check and the read cannot slip through.
// A file of more than limit bytes is TooLarge, and only limit + 1 of its
// bytes are ever read.
FileBytes ReadRegularFile(const std::string& path, size_t limit);

// An input named on the command line: a regular file, a pipe (its writer is
// waited for, as a tool would expect) or, for "-", standard input. Devices
// and directories are NotRegular.
FileBytes ReadInputFile(const std::string& path);

bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// Text split into lines (CR LF or LF), without the line ends; a last line
// without an end is a line too.
std::vector<std::string> SplitLines(std::string_view text);

// Told after every change the game made to a file (a replacement, an
// append, a removal, a printout's end): where the files live somewhere
// that must be told (the browser's storage), the backend listens. Nothing
// listens by default.
using FilesChangedListener = void (*)();
void SetFilesChangedListener(FilesChangedListener listener);
void NotifyFilesChanged();

// Replace the file at path (any path) with content, through a temporary
// file in the same directory and a rename: a reader never sees half a file
// and a failed write leaves the previous one alone.
Status ReplaceFileContent(const std::string& path, std::string_view content);

}  // namespace tw
