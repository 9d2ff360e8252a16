// Part of Tarnwick, under the MIT licence (see LICENSE).
// The printer on Windows: a file handle, and a command started with
// CreateProcessW (no shell), its input a pipe written without waiting.
#include "platform/printer.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/files.h"
#include "platform/windows/wide_text.h"

namespace tw {

namespace {

// Others may read the file while it is open, and remove or rename it, as
// they may on POSIX systems.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_DELETE;

using Clock = std::chrono::steady_clock;

// A printing command that takes none of its input for this long is taken
// for a printer that is not ready; the game does not wait for it longer.
constexpr auto kStallLimit = std::chrono::seconds(3);
constexpr DWORD kWaitStepMs = 10;
constexpr DWORD kPipeBytes = 65536;

HANDLE AsHandle(intptr_t h) { return reinterpret_cast<HANDLE>(h); }
intptr_t FromHandle(HANDLE h) {
  return h == INVALID_HANDLE_VALUE || h == nullptr ? -1 : reinterpret_cast<intptr_t>(h);
}

// A printer port or other device named as Windows names devices: "LPT1",
// "PRN:", "\\.\LPT2". Any other name is a file, even one such as LPT1.TXT,
// which the old rules of Windows would take for the port.
bool IsDeviceName(std::string name) {
  if (name.rfind("\\\\.\\", 0) == 0) return true;
  if (!name.empty() && name.back() == ':') name.pop_back();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "PRN" || name == "AUX" || name == "NUL") return true;
  return name.size() == 4 && (name.rfind("LPT", 0) == 0 || name.rfind("COM", 0) == 0) &&
         name[3] >= '1' && name[3] <= '9';
}

bool Ended(HANDLE process) { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }

DWORD UnreadBytes(HANDLE readEnd) {
  DWORD available = 0;
  return PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) ? available : 0;
}

}  // namespace

// The program as CreateProcessW would find it: on the PATH, with .exe added.
bool Printer::commandFound(const std::string& program) {
  wchar_t found[MAX_PATH];
  return SearchPathW(nullptr, os::Wide(program).c_str(), L".exe", MAX_PATH, found, nullptr) > 0;
}

void Printer::closeFile(SystemHandle file) { CloseHandle(AsHandle(file)); }

Printer::~Printer() {
  // The program is ending: a job that was not whole has no one left to
  // hear of it.
  (void)endJob();
  // A command that took its report may still be printing it and is left to
  // finish; one that stopped reading would never end by itself.
  for (const Command& c : running_) {
    if (c.stalled) TerminateProcess(AsHandle(c.process), 1);
    CloseHandle(AsHandle(c.process));
  }
  running_.clear();
}

Printer::SystemHandle Printer::openFile() const {
  // Appended to, never truncated. A destination the player names may be a
  // device (a printer port such as LPT1) and is opened as given; the game's
  // own file is a plain file of the game directory, and a link or anything
  // else planted in its place is refused.
  if (followLink_) {
    const std::wstring path =
        IsDeviceName(destination_) ? os::Wide(destination_) : os::SystemPath(destination_);
    return FromHandle(CreateFileW(path.c_str(), FILE_APPEND_DATA, kShared, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  HANDLE file =
      CreateFileW(os::SystemPath(destination_).c_str(), FILE_APPEND_DATA, kShared, nullptr,
                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    CloseHandle(file);
    SetLastError(ERROR_ACCESS_DENIED);  // what the game refuses, whatever the system allows
    return -1;
  }
  return FromHandle(file);
}

Status Printer::startCommand() {
  reapEndedCommands();
  auto words = SplitCommandWords(std::string_view(destination_).substr(1));
  if (words.empty()) return Fail(std::string("no printing command is named"));
  std::wstring commandLine;
  for (const std::string& w : words)
    commandLine += (commandLine.empty() ? L"" : L" ") + os::CommandLineWord(os::Wide(w));

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, kPipeBytes)) return cannot("start");
  SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
  // Written without waiting, so a command that stops reading cannot hold
  // the game: the writes wait for it only up to the stall limit.
  DWORD mode = PIPE_NOWAIT;
  SetNamedPipeHandleState(writeEnd, &mode, nullptr, nullptr);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = readEnd;
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  if (!started) {
    Failure<std::string> failure = cannot("start");
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    return failure;
  }
  CloseHandle(process.hThread);
  fd_ = FromHandle(writeEnd);
  childPid_ = FromHandle(process.hProcess);
  // The game keeps the command's end of the pipe too: it tells how much is
  // still unread. Whether the command went away is asked of its process.
  childInput_ = FromHandle(readEnd);
  childStalled_ = false;
  return Done();
}

Status Printer::write(std::string_view bytes) {
  if (Status opened = open(); !opened) return opened;
  if (childPid_ >= 0) return writeToCommand(bytes);
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
    if (!WriteFile(AsHandle(fd_), bytes.data(), chunk, &written, nullptr) || written == 0)
      return cannot("write to");
    bytes.remove_prefix(written);
  }
  return Done();
}

Status Printer::writeToCommand(std::string_view bytes) {
  if (childStalled_) return commandStalled();
  auto stall = Clock::now() + kStallLimit;
  while (!bytes.empty()) {
    if (Ended(AsHandle(childPid_))) break;
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), kPipeBytes));
    if (!WriteFile(AsHandle(fd_), bytes.data(), chunk, &written, nullptr)) break;
    if (written > 0) {
      bytes.remove_prefix(written);
      stall = Clock::now() + kStallLimit;
      continue;
    }
    if (Clock::now() >= stall) break;
    Sleep(kWaitStepMs);  // the pipe is full: give the command time to read
  }
  if (bytes.empty()) return Done();
  // Full for too long, or nobody reads any more.
  childStalled_ = true;
  return commandStalled();
}

bool Printer::commandTookItsInput() {
  if (childStalled_) return false;
  DWORD unread = UnreadBytes(AsHandle(childInput_));
  auto stall = Clock::now() + kStallLimit;
  while (unread > 0) {
    if (Ended(AsHandle(childPid_)) || Clock::now() >= stall) {
      childStalled_ = true;
      return false;
    }
    Sleep(kWaitStepMs);
    const DWORD now = UnreadBytes(AsHandle(childInput_));
    if (now < unread) stall = Clock::now() + kStallLimit;
    unread = now;
  }
  return true;
}

Status Printer::endJob() {
  // A command's report is whole once the command has read it all; the game
  // waits for that (a few seconds at most), never for the command's end.
  Status ended = Done();
  if (childPid_ >= 0 && fd_ >= 0 && !commandTookItsInput()) ended = commandStalled();
  // A file system that writes late tells of a lost write only here.
  const bool wasFile = fd_ >= 0 && childPid_ < 0;
  if (fd_ >= 0) {
    if (wasFile && GetFileType(AsHandle(fd_)) == FILE_TYPE_DISK &&
        !FlushFileBuffers(AsHandle(fd_)) && ended)
      ended = cannot("write to");
    if (!CloseHandle(AsHandle(fd_)) && ended) ended = cannot("write to");
  }
  fd_ = -1;
  if (childInput_ >= 0) CloseHandle(AsHandle(childInput_));
  childInput_ = -1;
  if (wasFile) NotifyFilesChanged();
  if (childPid_ >= 0) running_.push_back({childPid_, childStalled_});
  childPid_ = -1;
  childStalled_ = false;
  reapEndedCommands();
  return ended;
}

void Printer::reapEndedCommands() {
  for (size_t k = 0; k < running_.size();) {
    if (Ended(AsHandle(running_[k].process))) {
      CloseHandle(AsHandle(running_[k].process));
      running_.erase(running_.begin() + static_cast<long>(k));
    } else {
      ++k;
    }
  }
}

}  // namespace tw
