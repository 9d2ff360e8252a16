#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

namespace tw {

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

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

// A program killed in the middle of a replacement leaves its temporary file
// ("NAME.tmp<pid>") behind; the next replacement of NAME clears those whose
// process is gone, so they do not pile up in the player's directory.
void RemoveAbandonedTemporaries(const std::string& path) {
  fs::path target(path);
  fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix = target.filename().string() + ".tmp";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), ::isdigit) || digits.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) fs::remove(entry.path(), ec);
  }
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

}  // namespace

namespace {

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

FileRead ReadRegularFile(const std::string& path, size_t limit) {
  return ReadOpened(
      ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC),
      [](mode_t mode) { return S_ISREG(mode); }, limit);
}

FileRead ReadInputFile(const std::string& path) {
  const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return ReadOpened(
      fd, [](mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode) || S_ISSOCK(mode); },
      SIZE_MAX - 1);
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  // Classic wildcard match with backtracking on the last '*'.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool GameFiles::isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string GameFiles::fullDirectory() const {
  std::error_code ec;
  const fs::path full = fs::absolute(dir_, ec);
  fs::path plain = (ec ? fs::path(dir_) : full).lexically_normal();
  // "/games/." comes out as "/games/": the name without its last slash.
  if (!plain.has_filename() && plain.has_relative_path()) plain = plain.parent_path();
  return plain.string();
}

std::string GameFiles::resolve(std::string_view name) const {
  if (!isPlainName(name)) return {};
  std::error_code ec;
  fs::path exact = fs::path(dir_) / std::string(name);
  if (fs::exists(exact, ec)) return exact.string();
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    std::string entryName = entry.path().filename().string();
    if (EqualNoCase(entryName, name)) return entry.path().string();
  }
  return exact.string();
}

bool GameFiles::exists(std::string_view name) const {
  std::string path = resolve(name);
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

FileRead GameFiles::readFile(std::string_view name, size_t limit) const {
  std::string path = resolve(name);
  if (path.empty()) return {};
  return ReadRegularFile(path, limit);
}

std::optional<std::string> GameFiles::read(std::string_view name, size_t limit) const {
  FileRead file = readFile(name, limit);
  if (file.status != FileReadStatus::Read) return std::nullopt;
  return std::move(file.bytes);
}

std::optional<std::vector<std::string>> GameFiles::readLines(std::string_view name,
                                                             size_t limit) const {
  auto content = read(name, limit);
  if (!content) return std::nullopt;
  return SplitLines(*content);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool GameFiles::write(std::string_view name, std::string_view content) const {
  std::string path = resolve(name);
  return !path.empty() && ReplaceFileContent(path, content);
}

namespace {
FilesChangedListener filesChangedListener = nullptr;
}  // namespace

void SetFilesChangedListener(FilesChangedListener listener) { filesChangedListener = listener; }

void NotifyFilesChanged() {
  if (filesChangedListener != nullptr) filesChangedListener();
}

bool ReplaceFileContent(const std::string& path, std::string_view content) {
  RemoveAbandonedTemporaries(path);
  std::string temp = path + ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  if (ok) SyncDirectoryOf(path);
  if (ok) NotifyFilesChanged();
  return ok;
}

bool GameFiles::writeLines(std::string_view name, const std::vector<std::string>& lines) const {
  std::string content;
  for (const auto& line : lines) {
    content += line;
    content += "\r\n";
  }
  return write(name, content);
}

bool GameFiles::append(std::string_view name, std::string_view content) const {
  std::string path = resolve(name);
  if (path.empty()) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, content);
  ok = (::close(fd) == 0) && ok;
  NotifyFilesChanged();
  return ok;
}

bool GameFiles::remove(std::string_view name) const {
  std::string path = resolve(name);
  std::error_code ec;
  const bool removed = !path.empty() && fs::remove(path, ec);
  if (removed) NotifyFilesChanged();
  return removed;
}

std::vector<std::string> GameFiles::list(std::string_view pattern) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir_, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    if (MatchesDosPattern(name, pattern)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

uint64_t GameFiles::freeSpace() const {
  std::error_code ec;
  auto info = fs::space(dir_, ec);
  return ec ? 0 : info.available;
}

}  // namespace tw
