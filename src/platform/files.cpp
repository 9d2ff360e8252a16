// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/system_files.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

// Keeps the game's files in one directory and finds them by plain name whatever their letter case.
// GameFiles operations that take a name pass it through resolve(), whose empty result means the
// name is refused; the path found then goes to the os:: helpers or std::filesystem. Whole-file
// writes all end in ReplaceFileContent(), which fills a temporary beside the target and then swaps
// it in. Replacing, appending and removing call the one registered listener. Failures come back as
// values, a reason or an empty result.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A program killed in the middle of a replacement leaves its temporary file
// ("NAME.tmp<pid>") behind; the next replacement of NAME clears those whose
// process is gone, so they do not pile up in the player's directory.
void RemoveAbandonedTemporaries(const std::string& path) {
  fs::path target = os::PathOf(path);
  fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string prefix = os::Utf8Of(target.filename()) + ".tmp";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = os::Utf8Of(entry.path().filename());
    // At least one character must follow the prefix: all_of accepts an empty string, and std::stol
    // would then throw.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // Nine digits are at most 999999999, which fits even a 32-bit long, so std::stol cannot
    // overflow.
    if (!std::all_of(digits.begin(), digits.end(), ::isdigit) || digits.size() > 9) continue;
    const long pid = std::stol(digits);
    // A file under our own number is a leftover too, since this runs before ReplaceFileContent()
    // writes its temporary.
    if (pid == os::ProcessId() || os::ProcessIsGone(pid)) fs::remove(entry.path(), ec);
  }
}

}  // namespace

FileBytes ReadRegularFile(const std::string& path, size_t limit) {
  return os::ReadRegular(path, limit);
}

FileBytes ReadInputFile(const std::string& path) { return os::ReadInput(path); }

// The whole name must match, ignoring case. With "*.c" and "a.b.c" the star first takes "a", the
// dot matches but 'b' is not 'c', so the star grows to "a.b" and the rest fits. A dot in the
// pattern needs a dot in the name: "*.*" does not match "README".
bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  // Classic wildcard match with backtracking on the last '*'.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  // tolower is undefined for negative values, hence the casts for bytes above 127.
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
      // Let the last star swallow one more character and retry the pattern just after it.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Both slashes are refused on every platform, so a name cannot lead into another directory.
bool GameFiles::isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

std::string GameFiles::fullDirectory() const {
  std::error_code ec;
  const fs::path full = fs::absolute(os::PathOf(dir_), ec);
  // If no absolute path can be had, the directory is used as it was given. A root such as "/" has
  // no relative part and keeps its slash below.
  fs::path plain = (ec ? os::PathOf(dir_) : full).lexically_normal();
  // "/games/." comes out as "/games/": the name without its last slash.
  if (!plain.has_filename() && plain.has_relative_path()) plain = plain.parent_path();
  return os::Utf8Of(plain);
}

// An exact match wins over one that differs only in case. With neither, the path keeps the name as
// given, so a new file can be created there; a returned path therefore does not prove that the
// file exists.
std::string GameFiles::resolve(std::string_view name) const {
  if (!isPlainName(name)) return {};
  std::error_code ec;
  const fs::path dir = os::PathOf(dir_);
  fs::path exact = dir / os::PathOf(name);
  if (fs::exists(exact, ec)) return os::Utf8Of(exact);
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string entryName = os::Utf8Of(entry.path().filename());
    if (EqualNoCase(entryName, name)) return os::Utf8Of(entry.path());
  }
  return os::Utf8Of(exact);
}

bool GameFiles::exists(std::string_view name) const {
  std::string path = resolve(name);
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(os::PathOf(path), ec);
}

FileBytes GameFiles::read(std::string_view name, size_t limit) const {
  std::string path = resolve(name);
  if (path.empty()) return Fail(FileProblem::Missing);
  return ReadRegularFile(path, limit);
}

Result<std::vector<std::string>, FileProblem> GameFiles::readLines(std::string_view name,
                                                                   size_t limit) const {
  FileBytes content = read(name, limit);
  if (!content) return Fail(content.reason());
  return SplitLines(*content);
}

// A final newline adds no empty line, but blank lines inside count: "a\r\n\r\nb\n" gives "a", ""
// and "b".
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

namespace {

// The reason a name that is not of the game directory is refused.
Failure<std::string> NotPlain(const char* doing, std::string_view name) {
  return Fail(std::string("cannot ") + doing + " " + std::string(name) +
              ": it is not a plain file name");
}

}  // namespace

// Writing "SAVE.DAT" when only "save.dat" exists replaces that file and keeps its spelling.
Status GameFiles::write(std::string_view name, std::string_view content) const {
  std::string path = resolve(name);
  if (path.empty()) return NotPlain("write", name);
  return ReplaceFileContent(path, content);
}

namespace {
// Holds a single listener: setting another replaces it, and nullptr turns notification off.
FilesChangedListener filesChangedListener = nullptr;
}  // namespace

void SetFilesChangedListener(FilesChangedListener listener) { filesChangedListener = listener; }

void NotifyFilesChanged() {
  if (filesChangedListener != nullptr) filesChangedListener();
}

Status ReplaceFileContent(const std::string& path, std::string_view content) {
  RemoveAbandonedTemporaries(path);
  std::string temp = path + ".tmp" + std::to_string(os::ProcessId());
  Status written = os::WriteFlushed(temp, content);
  // The target is touched only once the temporary is completely written, so a failed write leaves
  // the old content in place.
  if (written) written = os::ReplaceWith(temp, path);
  if (!written) {
    // The reason is the write's; the temporary may not even be there.
    (void)os::RemoveFile(temp);
    return written;
  }
  NotifyFilesChanged();
  return Done();
}

// The last line gets its CR LF too, and an empty list writes an empty file. SplitLines() gives the
// same lines back as long as none contains a newline.
Status GameFiles::writeLines(std::string_view name, const std::vector<std::string>& lines) const {
  std::string content;
  for (const auto& line : lines) {
    content += line;
    content += "\r\n";
  }
  return write(name, content);
}

Status GameFiles::append(std::string_view name, std::string_view content) const {
  std::string path = resolve(name);
  if (path.empty()) return NotPlain("append to", name);
  Status appended = os::AppendTo(path, content);
  NotifyFilesChanged();
  return appended;
}

Status GameFiles::remove(std::string_view name) const {
  std::string path = resolve(name);
  if (path.empty()) return NotPlain("remove", name);
  std::error_code ec;
  // fs::remove returns false without an error code when the file was not there, so the message
  // tells the two cases apart.
  if (!fs::remove(os::PathOf(path), ec))
    return Fail("cannot remove " + path + ": " + (ec ? ec.message() : "there is no such file"));
  NotifyFilesChanged();
  return Done();
}

std::vector<std::string> GameFiles::list(std::string_view pattern) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(os::PathOf(dir_), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = os::Utf8Of(entry.path().filename());
    if (MatchesDosPattern(name, pattern)) names.push_back(name);
  }
  // Directory order is unspecified; sorting makes the list repeatable. It goes by byte value, so
  // "Z" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

uint64_t GameFiles::freeSpace() const { return os::FreeSpace(dir_); }

}  // namespace tw
