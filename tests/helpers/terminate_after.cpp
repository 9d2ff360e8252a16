// Part of Tarnwick, under the MIT licence (see LICENSE).
// Kills a program at a chosen moment, as a power cut or the task manager
// would (TerminateProcess), for the kill-during-save test on Windows:
//   terminate_after MS PROGRAM [ARGUMENT...]
// starts PROGRAM and ends it MS milliseconds later. It prints "killed" when
// it did, and "ended" (exit status 3) when the program had ended by itself.
// With MS negative it waits for the program and prints "ended ELAPSED_MS".
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <cwchar>
#include <string>

#include "platform/windows/wide_text.h"

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 3) {
    std::fprintf(stderr, "usage: terminate_after MS PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const long delayMs = std::wcstol(argv[1], nullptr, 10);
  std::wstring commandLine;
  for (int i = 2; i < argc; ++i)
    commandLine += (i > 2 ? L" " : L"") + tw::os::CommandLineWord(argv[i]);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const ULONGLONG start = GetTickCount64();
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "terminate_after: cannot start the program (%lu)\n", GetLastError());
    return 2;
  }
  CloseHandle(process.hThread);
  if (delayMs < 0) {
    WaitForSingleObject(process.hProcess, INFINITE);
    std::printf("ended %llu\n", GetTickCount64() - start);
    return 0;
  }
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(delayMs)) == WAIT_OBJECT_0) {
    std::printf("ended\n");
    return 3;
  }
  TerminateProcess(process.hProcess, 137);
  WaitForSingleObject(process.hProcess, INFINITE);
  std::printf("killed\n");
  return 0;
}
