// Part of Tarnwick, under the MIT licence (see LICENSE).
#include "platform/printer.h"

#include <filesystem>

#include "platform/codepage437.h"
#include "platform/system_files.h"

// What the printer does the same on every system; opening, writing and
// the printing commands are each system's own (posix/, windows/).

namespace tw {

namespace {

// Tells a command from a file by the leading bar and builds the status, opening and line output on
// that choice. status() only probes a file and closes it again, while open() keeps it in fd_, and
// a set fd_ makes both skip opening it anew. writeLine() converts its text and passes it to
// write().
constexpr char kDefaultFile[] = "LPT1.TXT";

}  // namespace

bool IsPrinterCommand(const std::string& destination) {
  return !destination.empty() && destination[0] == '|';
}

std::vector<std::string> SplitCommandWords(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : command) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      // An opening quote starts a word by itself, so '' gives an empty word, and -P "front office"
      // gives -P and front office. A quote left open runs to the end of the command.
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool Printer::ready() { return status() == 0; }

int Printer::status() {
  reapEndedCommands();
  if (IsPrinterCommand(destination_)) {
    auto words = SplitCommandWords(std::string_view(destination_).substr(1));
    // A bare "|" has no words and counts as off line.
    return (!words.empty() && commandFound(words[0])) ? 0 : 2;
  }
  if (fd_ >= 0) return 0;
  const SystemHandle file = openFile();
  if (file < 0) return 4;
  closeFile(file);
  return 0;
}

Status Printer::open() {
  if (fd_ >= 0) return Done();
  if (!IsPrinterCommand(destination_)) {
    fd_ = openFile();
    if (fd_ < 0) return cannot("open");
    return Done();
  }
  return startCommand();
}

Failure<std::string> Printer::cannot(const char* doing) const {
  // The system's last error is read here, so nothing that could change it may run between the
  // failed call and this one.
  return Fail(std::string("cannot ") + doing + " the printer " + destination_ + ": " +
              os::LastErrorWords());
}

Failure<std::string> Printer::commandStalled() const {
  return Fail("the printing command " + destination_ + " stopped taking its input");
}

void Printer::chooseDestination(const std::string& chosen, const std::string& gameDirectory) {
  if (!chosen.empty()) return setDestination(chosen);
  destination_ = os::Utf8Of(os::PathOf(gameDirectory) / kDefaultFile);
  followLink_ = false;
}

Status Printer::writeLine(std::string_view text) {
  std::string line = Cp437ToUtf8(text);
  line += "\r\n";
  return write(line);
}

}  // namespace tw
