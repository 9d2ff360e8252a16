// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "core/fatal.h"

#include <string>

namespace tw {

namespace {

// Ends the program on a fatal error: a failed file operation becomes one line of text, which is
// reported outside graphics before a thrown ProgramExit carries the exit code up to main.
const char* IoErrorText(int code) {
  switch (code) {
    case kFileNotFound: return "File not found";
    case kDiskReadError: return "Disk read error";
    case kDiskWriteError: return "Disk write error";
    case kInvalidNumericFormat: return "Invalid numeric format";
    default: return "File input/output error";
  }
}

}  // namespace

void ExitWithMessage(Game& g, std::initializer_list<std::string_view> lines, int exitCode) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += '\n';
  }
  g.platform.speaker.silence();
  g.platform.leaveGraphics();
  g.platform.reportFatal(text);
  // A throw rather than exit(), so destructors on the way up still run.
  throw ProgramExit{exitCode};
}

void RunTimeIoError(Game& g, int code, std::string_view fileName) {
  // Code 2 on X.DAT reads "Runtime error 2: File not found (X.DAT)".
  std::string line = "Runtime error " + std::to_string(code) + ": " + IoErrorText(code) + " (" +
                     std::string(fileName) + ")";
  ExitWithMessage(g, {line}, code);
}

}  // namespace tw
