// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/program_start.h"

// windows.h first: the other headers of the system build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>

#include "platform/windows/wide_text.h"

namespace tw::os {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return out;
}

void UseParentConsole() {
  // Output already going somewhere (a file, a pipe) stays there.
  const bool redirected = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN;
  if (redirected || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  std::freopen("CONOUT$", "w", stdout);
  std::freopen("CONOUT$", "w", stderr);
  // The console shows what the program prints in UTF-8.
  SetConsoleOutputCP(CP_UTF8);
}

}  // namespace tw::os
