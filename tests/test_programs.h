// Part of Tarnwick, under the MIT licence (see LICENSE).
// The small programs built with the tests, found beside the running test
// program, as a command line the printer takes (quoted: the folder may hold
// spaces).
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/system_files.h"

namespace tw {

inline std::string TestProgramCommand(const std::string& name) {
#ifdef _WIN32
  const std::string file = name + ".exe";
#else
  const std::string& file = name;
#endif
  const std::filesystem::path beside = os::PathOf(os::ProgramFile()).parent_path() / file;
  std::string quoted = "\"";
  quoted += os::Utf8Of(beside);
  return quoted += '"';
}

// The printer tests' printing command with its arguments, each quoted, as
// a printer destination ("|...").
inline std::string PrintSink(std::initializer_list<std::string> arguments) {
  std::string destination = "|";
  destination += TestProgramCommand("print_sink");
  for (const std::string& argument : arguments) {
    destination += " \"";
    destination += argument;
    destination += '"';
  }
  return destination;
}

}  // namespace tw
