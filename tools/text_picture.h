// Part of Tarnwick, under the MIT licence (see LICENSE).
// The text pictures the build tools read: directive lines (# starts a
// comment), then after a line "picture" one line per row of pixels, each
// character a key the directives defined, every row as long as the first.
// The tool handles its own directives; the reader checks the rows.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tw {

// An error in a text picture, named by file and line.
using PictureError = std::function<std::runtime_error(const std::string& why)>;

template <typename Key>
struct TextPicture {
  std::map<char, Key> keys;
  std::vector<std::string> rows;

  int width() const { return rows.empty() ? 0 : int(rows[0].size()); }
  int height() const { return int(rows.size()); }
};

// Reads the file into picture. directive(word, rest, fail) takes every line
// before "picture" with its first word; it returns false for a word it does
// not know. A file without rows is an error.
template <typename Key>
void ReadTextPicture(const std::filesystem::path& path, TextPicture<Key>& picture,
                     const std::function<bool(const std::string&, std::istringstream&,
                                              const PictureError&)>& directive) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  bool inPicture = false;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const PictureError fail = [&](const std::string& why) {
      return std::runtime_error(path.string() + ":" + std::to_string(number) + ": " + why);
    };
    if (inPicture) {
      if (line.empty()) continue;
      if (!picture.rows.empty() && line.size() != picture.rows[0].size())
        throw fail("row is " + std::to_string(line.size()) + " pixels, not " +
                   std::to_string(picture.rows[0].size()));
      for (char c : line)
        if (!picture.keys.count(c)) throw fail(std::string("no key for '") + c + "'");
      picture.rows.push_back(line);
      continue;
    }
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    if (word == "picture") {
      inPicture = true;
    } else if (!directive(word, in, fail)) {
      throw fail("unknown line \"" + word + "\"");
    }
  }
  if (picture.rows.empty()) throw std::runtime_error(path.string() + ": no picture");
}

}  // namespace tw
