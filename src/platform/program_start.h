// Part of Tarnwick, under the MIT licence (see LICENSE).
// What the program does first, as its system needs: its arguments as UTF-8
// texts, and its messages on the console it was started from.
#pragma once

#include <string>
#include <vector>

namespace tw::os {

// The command line's arguments, the program's name first, in UTF-8. (On
// Windows argv holds them in the ANSI code page, which cannot hold every
// name; the wide command line can.)
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A window program on Windows has no console of its own: its --help,
// --version and --check-lake print to the console it was started from, if
// any. Nothing to do elsewhere.
void UseParentConsole();

}  // namespace tw::os
