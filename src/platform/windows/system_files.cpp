// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/system_files.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"

namespace tw::os {

namespace fs = std::filesystem;

namespace {

// Others may read the file while it is open, and remove or rename it, as
// they may on POSIX systems.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_DELETE;

// Closes a handle when it goes out of scope.
struct Handle {
  HANDLE h;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() {
    // Null is tested too because not every Windows call reports failure with INVALID_HANDLE_VALUE:
    // CreateFileW does, others give null.
    if (ok()) CloseHandle(h);
  }
  // A copy would close the same handle a second time, perhaps after the system had given its value
  // to another object.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
};

// A name the system cannot even parse counts as missing, since no file can bear it.
bool IsMissingError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME;
}

bool WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit length, so large contents go out in pieces: 2.5 GiB takes writes of
    // 1, 1 and 0.5 GiB if each is accepted whole.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    // A write that succeeds but takes no bytes ends the loop as a failure; otherwise it would go
    // round for ever.
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// What is left to read from h, up to limit + 1 bytes: one more than the
// limit is enough to know the file is too large. A pipe whose writer has
// gone reads as its end.
FileBytes ReadUpTo(HANDLE h, size_t limit) {
  std::string out;
  char buffer[65536];
  while (out.size() <= limit) {
    // With a limit of 10 the first read asks for 11 bytes. Getting all 11 ends the loop as
    // TooLarge, getting 10 leads to one more read that finds the end. The limit must be below
    // SIZE_MAX, or limit + 1 wraps to 0.
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, limit + 1 - out.size()));
    DWORD got = 0;
    if (!ReadFile(h, buffer, wanted, &got, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE) return out;
      return Fail(FileProblem::Failed);
    }
    if (got == 0) return out;
    out.append(buffer, got);
  }
  return Fail(FileProblem::TooLarge);
}

// Reads the thread's last error, so call it straight after the failed call, before another system
// call can change it.
Failure<FileProblem> OpenProblem() {
  return Fail(IsMissingError(GetLastError()) ? FileProblem::Missing : FileProblem::Failed);
}

// The reason of a failed call on path, with the system's words.
Failure<std::string> Refused(const char* doing, const std::string& path) {
  return Fail(std::string("cannot ") + doing + " " + path + ": " + LastErrorWords());
}

// Sharing for writing lets a file be read while another program has it open to write; without that
// flag the open would fail.
HANDLE OpenForReading(const std::string& path) {
  return CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// Goes through wide characters because a path built from narrow ones would be read in the system's
// code page, not as UTF-8.
fs::path PathOf(std::string_view utf8) { return fs::path(Wide(utf8)); }

std::string Utf8Of(const fs::path& path) { return Utf8(path.wstring()); }

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

bool ProcessIsGone(long pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // This error means that no process has the id. Others, such as access denied, say nothing of its
  // end, so the process counts as running.
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  // An ended process can still be opened while someone holds a handle to it, hence the look at its
  // exit code.
  const bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  CloseHandle(process);
  return ended;
}

FileBytes ReadRegular(const std::string& path, size_t limit) {
  // Asked before opening, so that a folder, link or device is turned away unopened; for a link
  // these are its own attributes, not its target's.
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return OpenProblem();
  if (attributes &
      (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))
    return Fail(FileProblem::NotRegular);
  Handle file(OpenForReading(path));
  LARGE_INTEGER size{};
  if (!file.ok()) return OpenProblem();
  if (GetFileType(file.h) != FILE_TYPE_DISK) return Fail(FileProblem::NotRegular);
  if (!GetFileSizeEx(file.h, &size)) return Fail(FileProblem::Failed);
  // Spares reading a file already too large. ReadUpTo still counts, as the file may grow while it
  // is open.
  if (static_cast<uint64_t>(size.QuadPart) > limit) return Fail(FileProblem::TooLarge);
  return ReadUpTo(file.h, limit);
}

FileBytes ReadInput(const std::string& path) {
  // The standard input is not put in a Handle, which would close it for the whole program.
  // SIZE_MAX - 1 is the largest limit ReadUpTo can add 1 to.
  if (path == "-") return ReadUpTo(GetStdHandle(STD_INPUT_HANDLE), SIZE_MAX - 1);
  Handle file(OpenForReading(path));
  if (!file.ok()) return OpenProblem();
  return ReadUpTo(file.h, SIZE_MAX - 1);
}

std::string LastErrorWords() {
  // Taken first, before the calls below can replace it.
  const DWORD error = GetLastError();
  wchar_t* words = nullptr;
  // With ALLOCATE_BUFFER the system stores the address of its own buffer in words, hence the cast
  // and the LocalFree. IGNORE_INSERTS leaves marks such as %1 as they are, since no arguments are
  // given.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::wstring text = n > 0 ? std::wstring(words, n) : std::wstring();
  if (words != nullptr) LocalFree(words);
  // The system ends its words with a full stop and a line end.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L'.'))
    text.pop_back();
  if (text.empty()) return "system error " + std::to_string(error);
  return Utf8(text);
}

Status WriteFlushed(const std::string& path, std::string_view content) {
  // CREATE_ALWAYS empties an existing file at once, so a failure after the open can leave only
  // part of the content at path.
  Handle file(CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok() || !WriteAll(file.h, content) || !FlushFileBuffers(file.h))
    return Refused("write", path);
  return Done();
}

Status ReplaceWith(const std::string& from, const std::string& to) {
  // WRITE_THROUGH holds the call back until the move is on the disk. Copying is not allowed for,
  // so both paths must be on one volume.
  if (!MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return Refused("replace", to);
  return Done();
}

Status AppendTo(const std::string& path, std::string_view content) {
  // Append access without general write access puts each write at the file's current end. kShared
  // leaves out writing, so a second writer cannot open the file meanwhile.
  Handle file(CreateFileW(SystemPath(path).c_str(), FILE_APPEND_DATA, kShared, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return Refused("append to", path);
  if (GetFileType(file.h) != FILE_TYPE_DISK)
    return Fail("cannot append to " + path + ": it is not a regular file");
  if (!WriteAll(file.h, content)) return Refused("append to", path);
  return Done();
}

Status RemoveFile(const std::string& path) {
  if (!DeleteFileW(SystemPath(path).c_str())) return Refused("remove", path);
  return Done();
}

uint64_t FreeSpace(const std::string& folder) {
  std::wstring path = SystemPath(folder);
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  ULARGE_INTEGER available{};
  // Counts the bytes open to the current user, which a quota can make fewer than the disk has. A
  // failed query also gives 0 and looks like a full disk.
  return GetDiskFreeSpaceExW(path.c_str(), &available, nullptr, nullptr) ? available.QuadPart : 0;
}

std::string ProgramFile() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    // A name that does not fit is cut and n equals the buffer's size, so only a smaller n is a
    // whole name. The buffer grows from 260 to 520, 1040 and so on.
    if (n < name.size()) return Utf8(std::wstring(name.data(), n));
    name.resize(name.size() * 2);
  }
}

}  // namespace tw::os
