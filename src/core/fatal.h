// Part of Tarnwick, under the MIT licence (see LICENSE).
// The program's fatal exits: leave graphics, tell the player why in plain
// text (on the console, and in a message box where the window can show one)
// and end with the given exit code.
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/game.h"

namespace tw {

// Input/output error codes of the run time, as its error report gives them.
enum IoErrorCode : int {
  kFileNotFound = 2,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kInvalidNumericFormat = 106,
};

[[noreturn]] void ExitWithMessage(Game& g, std::initializer_list<std::string_view> lines,
                                  int exitCode);
// The run time's report of a failed file operation; the exit code is the
// error code.
[[noreturn]] void RunTimeIoError(Game& g, int code, std::string_view fileName);

}  // namespace tw
