// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/system_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
FileBytes ReadUpTo(int fd, size_t limit) {
  std::string out;
  char buffer[65536];
  while (out.size() <= limit) {
    const size_t wanted = std::min(sizeof buffer, limit + 1 - out.size());
    ssize_t n = ::read(fd, buffer, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(FileProblem::Failed);
    }
    if (n == 0) return out;
    out.append(buffer, static_cast<size_t>(n));
  }
  return Fail(FileProblem::TooLarge);
}

// Reads fd when isReadable accepts its kind.
template <typename Kind>
FileBytes ReadKind(int fd, Kind isReadable, size_t limit) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return Fail(FileProblem::Failed);
  if (!isReadable(st.st_mode)) return Fail(FileProblem::NotRegular);
  if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > limit)
    return Fail(FileProblem::TooLarge);
  return ReadUpTo(fd, limit);
}

// Reads fd when isReadable accepts its kind, then closes it (unless it is
// standard input).
template <typename Kind>
FileBytes ReadOpened(int fd, Kind isReadable, size_t limit) {
  if (fd < 0)
    return Fail(errno == ENOENT || errno == ENOTDIR ? FileProblem::Missing : FileProblem::Failed);
  FileBytes result = ReadKind(fd, isReadable, limit);
  if (fd != STDIN_FILENO) ::close(fd);
  return result;
}

// The reason of a failed call on path, with the system's words.
Failure<std::string> Refused(const char* doing, const std::string& path) {
  return Fail(std::string("cannot ") + doing + " " + path + ": " + LastErrorWords());
}

}  // namespace

fs::path PathOf(std::string_view utf8) { return fs::path(utf8); }
std::string Utf8Of(const fs::path& path) { return path.string(); }

long ProcessId() { return static_cast<long>(::getpid()); }

bool ProcessIsGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

FileBytes ReadRegular(const std::string& path, size_t limit) {
  return ReadOpened(
      ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC),
      [](mode_t mode) { return S_ISREG(mode); }, limit);
}

FileBytes ReadInput(const std::string& path) {
  const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return ReadOpened(
      fd, [](mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode) || S_ISSOCK(mode); },
      SIZE_MAX - 1);
}

std::string LastErrorWords() { return std::strerror(errno); }

Status WriteFlushed(const std::string& path, std::string_view content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Refused("write", path);
  if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
    Failure<std::string> failure = Refused("write", path);
    ::close(fd);
    return failure;
  }
  if (::close(fd) != 0) return Refused("write", path);
  return Done();
}

Status ReplaceWith(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Refused("replace", to);
  SyncDirectoryOf(to);
  return Done();
}

Status AppendTo(const std::string& path, std::string_view content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return Refused("append to", path);
  if (!WriteAll(fd, content)) {
    Failure<std::string> failure = Refused("append to", path);
    ::close(fd);
    return failure;
  }
  if (::close(fd) != 0) return Refused("append to", path);
  return Done();
}

Status RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return Refused("remove", path);
  return Done();
}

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
