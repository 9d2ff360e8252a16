// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/system_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tw::os {

namespace fs = std::filesystem;

namespace {

// Write all bytes to fd, retrying short writes.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename is only lasting once the directory entry is on the disk too.
void SyncDirectoryOf(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// What is left to read from fd, up to limit + 1 bytes: one more than the
// limit is enough to know the file is too large.
FileReadStatus ReadUpTo(int fd, size_t limit, std::string& out) {
  char buffer[65536];
  while (out.size() <= limit) {
    const size_t wanted = std::min(sizeof buffer, limit + 1 - out.size());
    ssize_t n = ::read(fd, buffer, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileReadStatus::Failed;
    }
    if (n == 0) return FileReadStatus::Read;
    out.append(buffer, static_cast<size_t>(n));
  }
  return FileReadStatus::TooLarge;
}

// Reads fd when isReadable accepts its kind, then closes it (unless it is
// standard input).
template <typename Kind>
FileRead ReadOpened(int fd, Kind isReadable, size_t limit) {
  FileRead result;
  if (fd < 0) {
    result.status =
        errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Failed;
    return result;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    result.status = FileReadStatus::Failed;
  } else if (!isReadable(st.st_mode)) {
    result.status = FileReadStatus::NotRegular;
  } else if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > limit) {
    result.status = FileReadStatus::TooLarge;
  } else {
    result.status = ReadUpTo(fd, limit, result.bytes);
  }
  if (fd != STDIN_FILENO) ::close(fd);
  if (result.status != FileReadStatus::Read) result.bytes.clear();
  return result;
}

}  // namespace

fs::path PathOf(std::string_view utf8) { return fs::path(utf8); }
std::string Utf8Of(const fs::path& path) { return path.string(); }

long ProcessId() { return static_cast<long>(::getpid()); }

bool ProcessIsGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

FileRead ReadRegular(const std::string& path, size_t limit) {
  return ReadOpened(
      ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC),
      [](mode_t mode) { return S_ISREG(mode); }, limit);
}

FileRead ReadInput(const std::string& path) {
  const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return ReadOpened(
      fd, [](mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode) || S_ISSOCK(mode); },
      SIZE_MAX - 1);
}

bool WriteFlushed(const std::string& path, std::string_view content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  return (::close(fd) == 0) && ok;
}

bool ReplaceWith(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncDirectoryOf(to);
  return true;
}

bool AppendTo(const std::string& path, std::string_view content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content);
  return (::close(fd) == 0) && ok;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

uint64_t FreeSpace(const std::string& folder) {
  std::error_code ec;
  const auto info = fs::space(folder, ec);
  return ec ? 0 : info.available;
}

std::string ProgramFile() {
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

}  // namespace tw::os
