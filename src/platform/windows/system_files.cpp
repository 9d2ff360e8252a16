// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/system_files.h"

#include <windows.h>

#include <algorithm>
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
    if (ok()) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const { return h != INVALID_HANDLE_VALUE && h != nullptr; }
};

bool IsMissingError(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME;
}

bool WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// What is left to read from h, up to limit + 1 bytes: one more than the
// limit is enough to know the file is too large. A pipe whose writer has
// gone reads as its end.
FileReadStatus ReadUpTo(HANDLE h, size_t limit, std::string& out) {
  char buffer[65536];
  while (out.size() <= limit) {
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, limit + 1 - out.size()));
    DWORD got = 0;
    if (!ReadFile(h, buffer, wanted, &got, nullptr))
      return GetLastError() == ERROR_BROKEN_PIPE ? FileReadStatus::Read : FileReadStatus::Failed;
    if (got == 0) return FileReadStatus::Read;
    out.append(buffer, got);
  }
  return FileReadStatus::TooLarge;
}

HANDLE OpenForReading(const std::string& path) {
  return CreateFileW(SystemPath(path).c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

fs::path PathOf(std::string_view utf8) { return fs::path(Wide(utf8)); }

std::string Utf8Of(const fs::path& path) { return Utf8(path.wstring()); }

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

bool ProcessIsGone(long pid) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  CloseHandle(process);
  return ended;
}

FileRead ReadRegular(const std::string& path, size_t limit) {
  FileRead result;
  const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    result.status =
        IsMissingError(GetLastError()) ? FileReadStatus::Missing : FileReadStatus::Failed;
    return result;
  }
  if (attributes &
      (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) {
    result.status = FileReadStatus::NotRegular;
    return result;
  }
  Handle file(OpenForReading(path));
  LARGE_INTEGER size{};
  if (!file.ok()) {
    result.status =
        IsMissingError(GetLastError()) ? FileReadStatus::Missing : FileReadStatus::Failed;
  } else if (GetFileType(file.h) != FILE_TYPE_DISK) {
    result.status = FileReadStatus::NotRegular;
  } else if (!GetFileSizeEx(file.h, &size)) {
    result.status = FileReadStatus::Failed;
  } else if (static_cast<uint64_t>(size.QuadPart) > limit) {
    result.status = FileReadStatus::TooLarge;
  } else {
    result.status = ReadUpTo(file.h, limit, result.bytes);
  }
  if (result.status != FileReadStatus::Read) result.bytes.clear();
  return result;
}

FileRead ReadInput(const std::string& path) {
  FileRead result;
  if (path == "-") {
    result.status = ReadUpTo(GetStdHandle(STD_INPUT_HANDLE), SIZE_MAX - 1, result.bytes);
  } else {
    Handle file(OpenForReading(path));
    if (!file.ok())
      result.status =
          IsMissingError(GetLastError()) ? FileReadStatus::Missing : FileReadStatus::Failed;
    else
      result.status = ReadUpTo(file.h, SIZE_MAX - 1, result.bytes);
  }
  if (result.status != FileReadStatus::Read) result.bytes.clear();
  return result;
}

bool WriteFlushed(const std::string& path, std::string_view content) {
  Handle file(CreateFileW(SystemPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.ok() && WriteAll(file.h, content) && FlushFileBuffers(file.h);
}

bool ReplaceWith(const std::string& from, const std::string& to) {
  return MoveFileExW(SystemPath(from).c_str(), SystemPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool AppendTo(const std::string& path, std::string_view content) {
  Handle file(CreateFileW(SystemPath(path).c_str(), FILE_APPEND_DATA, kShared, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.ok() && GetFileType(file.h) == FILE_TYPE_DISK && WriteAll(file.h, content);
}

bool RemoveFile(const std::string& path) { return DeleteFileW(SystemPath(path).c_str()) != 0; }

uint64_t FreeSpace(const std::string& folder) {
  std::wstring path = SystemPath(folder);
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  ULARGE_INTEGER available{};
  return GetDiskFreeSpaceExW(path.c_str(), &available, nullptr, nullptr) ? available.QuadPart : 0;
}

std::string ProgramFile() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) return Utf8(std::wstring(name.data(), n));
    name.resize(name.size() * 2);
  }
}

}  // namespace tw::os
