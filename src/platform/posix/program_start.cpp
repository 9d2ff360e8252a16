// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/program_start.h"

namespace tw::os {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void UseParentConsole() {}

}  // namespace tw::os
